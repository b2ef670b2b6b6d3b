#pragma once

#include "features/quick_actions/domain/quick_delivery_entry.h"

#include <QList>

#include <optional>

namespace dovrel {

class SqliteDatabase;

// Stores one delivery as its own row, after every stored one.
void insertQuickDelivery(SqliteDatabase& db, const QuickDeliveryEntry& entry);
bool isQuickDeliveryIdTaken(SqliteDatabase& db, const QString& id);
// Newest first, up to limit of them; rows that cannot be read are read as far as they go.
QList<QuickDeliveryEntry> readQuickDeliveries(SqliteDatabase& db, int limit, TimePoint readAt);

}  // namespace dovrel
