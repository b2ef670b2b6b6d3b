/*
 * Maps each shift status to its Arabic label and its badge colour through two independent
 * switches, so a new status needs a case in both.
 */
#include "features/work_sessions/presentation/work_shift_status_style.h"

#include "core/theme/app_colors.h"

namespace dovrel {

QString workShiftStatusLabel(WorkShiftStatus status) {
    switch (status) {
        case WorkShiftStatus::open: return QStringLiteral("مفتوحة");
        case WorkShiftStatus::closed: return QStringLiteral("منتهية");
        case WorkShiftStatus::hasDifference: return QStringLiteral("بها فرق");
        case WorkShiftStatus::needsReview: return QStringLiteral("تحتاج مراجعة");
    }
    // Reached only by a value outside the listed statuses, which gets no text.
    return QString();
}

QColor workShiftStatusColor(WorkShiftStatus status) {
    switch (status) {
        case WorkShiftStatus::open: return AppColors::green();
        case WorkShiftStatus::hasDifference: return AppColors::amber();
        // Both share the error red, so only the label tells them apart.
        case WorkShiftStatus::closed:
        case WorkShiftStatus::needsReview: return AppColors::errorRed();
    }
    return AppColors::muted();
}

}  // namespace dovrel
