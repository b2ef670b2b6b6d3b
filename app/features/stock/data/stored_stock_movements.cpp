// A movement is its id, product, branch and kind; its place in the list is its row's key, so
// the newest are found without an index of their own.
#include "features/stock/data/stored_stock_movements.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/stored_json.h"
#include "features/stock/stock_log.h"

#include <QDebug>


namespace dovrel {

namespace {

QString text(const SqlValue& value, const char* column) {
    if (const auto* t = std::get_if<QString>(&value)) return *t;
    throw RowMappingError(std::string("the movement has no text ") + column);
}

}  // namespace

QList<StockMovement> readStockMovements(LocalDatabaseService& db, qsizetype offset,
                                        qsizetype limit) {
    QList<StockMovement> movements;
    db.readOperational([&](SqliteDatabase& sql) {
        SqliteStatement rows = sql.prepare(
            QStringLiteral("SELECT id, product_id, branch_id FROM stock_movements ORDER BY "
                           "position DESC LIMIT ? OFFSET ?"));
        rows.bindAll({static_cast<std::int64_t>(limit), static_cast<std::int64_t>(offset)});
        while (rows.step()) {
            try {
                movements.append(StockMovement{text(rows.columnValue(0), "id"),
                                               text(rows.columnValue(1), "product_id"),
                                               text(rows.columnValue(2), "branch_id")});
            } catch (const RowMappingError& e) {
                qCWarning(logStock, "the stored stock movement %s cannot be read and is skipped: %s",
                         qUtf8Printable(storedText(rows.columnValue(0))), e.what());
            }
        }
    });
    return movements;
}

bool isStockMovementStored(LocalDatabaseService& db, const QString& id) {
    return db.hasOperationalRow(QStringLiteral("stock_movements"), id);
}

void insertStockMovements(LocalDatabaseService& db, const QList<StockMovementRow>& rows) {
    if (rows.isEmpty()) return;
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        // Each row takes the position after the highest stored, so the list's first goes last.
        const QString insert =
            QStringLiteral("INSERT INTO stock_movements (id, product_id, branch_id, type) VALUES "
                           "(?, ?, ?, ?) ON CONFLICT (id) DO NOTHING");
        for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
            const StockMovement& m = row->movement;
            sql.execute(insert, {m.id, m.productId, m.branchId, row->type});
        }
    });
}

}  // namespace dovrel
