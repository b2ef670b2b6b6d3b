#pragma once

#include "core/utils/date_time.h"

#include <QString>

#include <optional>

namespace dovrel {

struct BackupCenterState {
    bool isRunning = false;
    std::optional<QString> lastBackupPath{};  // full path of the last file written
    std::optional<TimePoint> lastBackupAt{};  // local time of the last file written
    std::optional<QString> lastMessage{};     // shown in the section

    friend bool operator==(const BackupCenterState&, const BackupCenterState&) = default;
};

}  // namespace dovrel
