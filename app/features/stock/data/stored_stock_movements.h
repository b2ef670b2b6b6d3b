#pragma once

#include "features/stock/domain/stock_movement.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>

namespace dovrel {

class LocalDatabaseService;

// The stored movements, newest first; the ids of every stored row, read or not; and the last
// position given, from which new movements count on.
struct StoredStockMovements {
    QList<StockMovement> movements{};
    QSet<QString> ids{};
    std::int64_t lastPosition = 0;
};

// One movement to store. Its position orders the list: a higher position comes first.
struct StockMovementRow {
    StockMovement movement{};
    QString type{};
    std::int64_t position = 0;
};

// Nothing without an open store. A row that cannot be read is skipped and logged. Throws what
// the database throws when the table cannot be read.
StoredStockMovements readStoredStockMovements(LocalDatabaseService& db);

// Inserts the rows in one transaction (joining an open one). A row whose id is already stored
// is left out: nothing stored is ever replaced. Does nothing without an open store.
void insertStockMovements(LocalDatabaseService& db, const QList<StockMovementRow>& rows);

}  // namespace dovrel
