/*
 * Picks the badge colour with a switch that has no default, so that a compiler can warn when a new
 * reference type is left without a colour.
 */
#include "features/accounts/presentation/journal_reference_type_style.h"

#include "core/theme/app_colors.h"

namespace dovrel {

QColor journalReferenceTypeColor(JournalReferenceType type) {
    switch (type) {
        case JournalReferenceType::sale: return AppColors::green();
        case JournalReferenceType::purchase: return AppColors::brandOrange();
        case JournalReferenceType::voucher: return AppColors::blue();
        // Brown: the orange of the brand, darkened.
        case JournalReferenceType::openingBalance: return AppColors::secondaryOrange().darker(170);
        case JournalReferenceType::manual: return AppColors::errorRed();
    }
    // Reached only by a value that none of the cases names.
    return AppColors::muted();
}

}  // namespace dovrel
