#pragma once

#include "core/utils/date_time.h"
#include "shared/models/sync_runtime_status.h"

#include <QString>

#include <optional>

namespace dovrel {

struct SyncState {
    SyncRuntimeStatus status = SyncRuntimeStatus::offline;
    std::optional<TimePoint> lastSyncAt{};  // local time of the last successful exchange
    std::optional<QString> lastError{};     // last failure or availability message
    QString cursor{};                       // the server's sync cursor, empty when none

    friend bool operator==(const SyncState&, const SyncState&) = default;
};

}  // namespace dovrel
