/*
 * Picks a voucher type's badge colour from the app palette.
 */
#include "features/vouchers/presentation/voucher_type_style.h"

#include "core/theme/app_colors.h"

namespace dovrel {

QColor voucherTypeColor(VoucherType type) {
    switch (type) {
        case VoucherType::receipt: return AppColors::green();
        case VoucherType::payment: return AppColors::errorRed();
        case VoucherType::journal: return AppColors::brandOrange();
    }
    // Reached only by a value outside the three enumerators.
    return AppColors::muted();
}

}  // namespace dovrel
