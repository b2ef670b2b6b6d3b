#pragma once

#include "core/utils/date_time.h"
#include "shared/models/sync_runtime_status.h"

#include <QString>

#include <optional>

namespace dovrel {

// The texts and icon of the header's sync chip and the bell's badge.
struct SyncChipText {
    static QString label(int pendingJobs, SyncRuntimeStatus status,
                         const std::optional<TimePoint>& lastSyncAt);
    static QString tooltip(bool offlineMode, const QString& label);
    static QString iconName(bool offlineMode, SyncRuntimeStatus status);
    // Empty when nothing waits.
    static QString badge(int pendingJobs);
};

}  // namespace dovrel
