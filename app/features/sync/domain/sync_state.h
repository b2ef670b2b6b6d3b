#pragma once

#include "core/utils/date_time.h"
#include "features/sync/domain/sync_runtime_status.h"

#include <QString>

#include <optional>

namespace dovrel {

struct SyncState {
    // Fields not given keep their values; clearError drops lastError whatever else is given.
    struct Changes {
        std::optional<TimePoint> lastSyncAt{};
        std::optional<QString> lastError{};
        std::optional<QString> cursor{};
        bool clearError = false;
    };

    SyncRuntimeStatus status = SyncRuntimeStatus::offline;
    std::optional<TimePoint> lastSyncAt{};  // local time of the last successful exchange
    std::optional<QString> lastError{};     // last failure or availability message
    QString cursor{};                       // the server's sync cursor, empty when none

    SyncState copyWith(SyncRuntimeStatus newStatus) const { return copyWith(newStatus, Changes{}); }
    SyncState copyWith(SyncRuntimeStatus newStatus, const Changes& c) const {
        SyncState out = *this;
        out.status = newStatus;
        if (c.lastSyncAt) out.lastSyncAt = c.lastSyncAt;
        if (c.cursor) out.cursor = *c.cursor;
        if (c.clearError) {
            out.lastError.reset();
        } else if (c.lastError) {
            out.lastError = c.lastError;
        }
        return out;
    }

    friend bool operator==(const SyncState&, const SyncState&) = default;
};

}  // namespace dovrel
