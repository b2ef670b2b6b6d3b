#pragma once

#include <QString>

#include <array>
#include <optional>

namespace dovrel {

// Where a shortage request stands; every status list follows this order.
enum class ShortageStatus { fresh, preparing, completed, cancelled };

inline constexpr std::array<ShortageStatus, 4> allShortageStatuses = {
    ShortageStatus::fresh, ShortageStatus::preparing, ShortageStatus::completed,
    ShortageStatus::cancelled};

// The stored name: "fresh", "preparing", "completed", "cancelled".
QString shortageStatusName(ShortageStatus status);
// None for a name of no status.
std::optional<ShortageStatus> shortageStatusFromName(const QString& name);
// The only text a status is shown, printed, exported or sent by.
QString shortageStatusLabel(ShortageStatus status);

}  // namespace dovrel
