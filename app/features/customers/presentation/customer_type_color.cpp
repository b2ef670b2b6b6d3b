/*
 * Picks the theme colour for a customer type; a value outside the three cases gets the muted
 * colour.
 */
#include "features/customers/presentation/customer_type_color.h"

#include "core/theme/app_colors.h"

namespace dovrel {

QColor customerTypeColor(CustomerType type) {
    switch (type) {
        case CustomerType::cash: return AppColors::amber();
        case CustomerType::customer: return AppColors::darkOrange();
        case CustomerType::supplier: return AppColors::green();
    }
    return AppColors::muted();
}

}  // namespace dovrel
