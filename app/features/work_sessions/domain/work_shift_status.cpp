/*
 * Maps statuses to stored names and back through the same switch, so both directions agree.
 */
#include "features/work_sessions/domain/work_shift_status.h"

namespace dovrel {

QString workShiftStatusName(WorkShiftStatus status) {
    switch (status) {
        case WorkShiftStatus::open: return QStringLiteral("open");
        case WorkShiftStatus::closed: return QStringLiteral("closed");
        case WorkShiftStatus::hasDifference: return QStringLiteral("hasDifference");
        case WorkShiftStatus::needsReview: return QStringLiteral("needsReview");
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return QStringLiteral("closed");
}

std::optional<WorkShiftStatus> workShiftStatusFromName(const QString& name) {
    // A status left out of this array could be stored but not read back.
    for (const WorkShiftStatus status : allWorkShiftStatuses) {
        if (workShiftStatusName(status) == name) return status;
    }
    return std::nullopt;
}

}  // namespace dovrel
