#pragma once

#include <QString>

#include <array>
#include <optional>

namespace dovrel {

// A shift is open until it is closed into one of the other three, by its closing difference:
// none, below 1000 in size, or 1000 and more. Stored by name.
enum class WorkShiftStatus { open, closed, hasDifference, needsReview };

inline constexpr std::array<WorkShiftStatus, 4> allWorkShiftStatuses{
    WorkShiftStatus::open, WorkShiftStatus::closed, WorkShiftStatus::hasDifference,
    WorkShiftStatus::needsReview};

QString workShiftStatusName(WorkShiftStatus status);
// Exact match of a stored name; none for anything else.
std::optional<WorkShiftStatus> workShiftStatusFromName(const QString& name);

}  // namespace dovrel
