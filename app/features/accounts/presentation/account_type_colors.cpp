/*
 * Maps each of the five account types to a fixed theme colour.
 */
#include "features/accounts/presentation/account_type_colors.h"

#include "core/theme/app_colors.h"

namespace dovrel {

QColor accountTypeColor(AccountType type) {
    switch (type) {
        case AccountType::assets: return AppColors::darkOrange();
        case AccountType::liabilities: return AppColors::errorRed();
        case AccountType::equity: return AppColors::green();
        case AccountType::revenue: return AppColors::blue();
        case AccountType::expenses: return AppColors::secondaryOrange();
    }
    // Reached only by a value outside the listed types. With no default case, compilers can warn
    // when a new type lacks a colour.
    return AppColors::muted();
}

}  // namespace dovrel
