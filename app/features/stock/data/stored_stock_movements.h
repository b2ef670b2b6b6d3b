#pragma once

#include "features/stock/domain/stock_movement.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>

namespace dovrel {

class LocalDatabaseService;

// One movement to store. Its position orders the list: a higher position comes
// first.
struct StockMovementRow {
    StockMovement movement{};
    QString type{};
    std::int64_t position = 0;
};

// The stored movements newest first, from the offset, at most limit of them
// (all when < 0). Nothing without an open store. A row that cannot be read is
// skipped and logged. Throws what the database throws when the table cannot be
// read.
QList<StockMovement> readStockMovements(LocalDatabaseService& db, qsizetype offset = 0,
                                        qsizetype limit = -1);
// The highest position stored, or the number of rows when that is higher; 0
// without a store.
std::int64_t lastStockMovementPosition(LocalDatabaseService& db);
bool isStockMovementStored(LocalDatabaseService& db, const QString& id);

// Inserts the rows in one transaction (joining an open one). A row whose id is already stored
// is left out: nothing stored is ever replaced. Does nothing without an open store.
void insertStockMovements(LocalDatabaseService& db, const QList<StockMovementRow>& rows);

}  // namespace dovrel
