#pragma once

#include <QString>

namespace dovrel {

enum class SyncQueueStatus { pending, syncing, synced, failed };

QString syncQueueStatusDbValue(SyncQueueStatus status);
// Unknown text reads as pending.
SyncQueueStatus syncQueueStatusFromDbValue(const QString& text);

}  // namespace dovrel
