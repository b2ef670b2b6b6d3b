#pragma once

#include "features/stock/domain/stock_movement.h"

#include <QList>
#include <QString>

namespace dovrel {

class LocalDatabaseService;

// One movement to store, with its kind ("sale", "purchase", "transfer_in", ...).
struct StockMovementRow {
    StockMovement movement{};
    QString type{};
};

// The stored movements newest first, from the offset, at most limit of them
// (all when < 0). Nothing without an open store. A row that cannot be read is
// skipped and logged. Throws what the database throws when the table cannot be
// read.
QList<StockMovement> readStockMovements(LocalDatabaseService& db, qsizetype offset = 0,
                                        qsizetype limit = -1);
bool isStockMovementStored(LocalDatabaseService& db, const QString& id);

// Stores the rows as the newest movements, the first of the list newest of all, in one
// transaction (joining an open one). A row whose id is already stored is left out: nothing
// stored is ever replaced. Does nothing without an open store.
void insertStockMovements(LocalDatabaseService& db, const QList<StockMovementRow>& rows);

}  // namespace dovrel
