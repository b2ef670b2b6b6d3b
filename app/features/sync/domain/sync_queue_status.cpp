/*
 * Maps each queue status to its stored text and back. The two functions must spell the words
 * alike, since an unmatched word reads as pending.
 */
#include "features/sync/domain/sync_queue_status.h"

namespace dovrel {

QString syncQueueStatusDbValue(SyncQueueStatus status) {
    switch (status) {
        case SyncQueueStatus::pending: return QStringLiteral("pending");
        case SyncQueueStatus::syncing: return QStringLiteral("syncing");
        case SyncQueueStatus::synced: return QStringLiteral("synced");
        case SyncQueueStatus::failed: return QStringLiteral("failed");
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return QStringLiteral("pending");
}

SyncQueueStatus syncQueueStatusFromDbValue(const QString& text) {
    if (text == QLatin1String("syncing")) return SyncQueueStatus::syncing;
    if (text == QLatin1String("synced")) return SyncQueueStatus::synced;
    if (text == QLatin1String("failed")) return SyncQueueStatus::failed;
    return SyncQueueStatus::pending;
}

}  // namespace dovrel
