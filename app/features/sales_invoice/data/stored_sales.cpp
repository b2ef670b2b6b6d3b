/*
 * Reads the sales table for the numbering and for the lists. readSalesCounters takes its figures
 * in one query without building a sale, so a row with broken JSON still counts; readSales builds
 * each sale through saleFromRow and passes over those that fail. Both gather their result inside
 * the database callback and return it after.
 */
#include "features/sales_invoice/data/stored_sales.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/stored_json_fields.h"
#include "features/sales_invoice/data/sale_rows.h"
#include "features/sales_invoice/domain/sale_ids.h"
#include "features/sales_invoice/sales_invoice_log.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>

namespace dovrel {

namespace {

std::int64_t intOf(const DbRow& row, const QString& column) {
    return row.optionalInt(column).value_or(0);
}

}  // namespace

SalesCounters readSalesCounters(LocalDatabaseService& db) {
    SalesCounters counters;
    db.readOperational([&](SqliteDatabase& sql) {
        // Recorded ids are "sale-" and a number, found in the key's text order (a number
        // followed by letters counts too high, never too low).
        const QString lastNumber = QStringLiteral(
            "SELECT coalesce(max(CAST(substr(%1, 6) AS INTEGER)), 0) FROM %2 WHERE %1 GLOB "
            "'sale-[0-9]*'");
        // One statement gives all four figures, so they describe the same moment. substr starts at
        // the sixth character, just after "sale-": "sale-12" gives 12.
        const auto row = sql.queryFirst(
            QStringLiteral("SELECT (SELECT count(*) FROM sales) AS rows_, "
                           "(SELECT coalesce(max(position), 0) FROM sales) AS position_, (") +
            lastNumber.arg(QStringLiteral("id"), QStringLiteral("sales")) +
            QStringLiteral(") AS sold, (") +
            lastNumber.arg(QStringLiteral("reference_id"), QStringLiteral("offline_sales_queue")) +
            QStringLiteral(") AS queued"));
        if (!row) return;
        counters.rows = intOf(*row, QStringLiteral("rows_"));
        // Never below the row count: five rows whose highest position is 3 give 5.
        counters.lastPosition = std::max(counters.rows, intOf(*row, QStringLiteral("position_")));
        counters.lastSaleNumber =
            std::max(intOf(*row, QStringLiteral("sold")), intOf(*row, QStringLiteral("queued")));
    });
    return counters;
}

QList<Sale> readSales(LocalDatabaseService& db, qsizetype offset, qsizetype limit) {
    QList<Sale> sales;
    db.readOperational([&](SqliteDatabase& sql) {
        // rowid settles equal positions, so pages keep a steady order. SQLite takes a negative
        // LIMIT as no limit.
        SqliteStatement rows =
            sql.prepare(QStringLiteral("SELECT * FROM sales ORDER BY position "
                                       "DESC, rowid DESC LIMIT ? OFFSET ?"));
        rows.bindAll({static_cast<std::int64_t>(limit), static_cast<std::int64_t>(offset)});
        while (rows.step()) {
            const DbRow row = rows.row();
            // Caught per row, so one failure does not end the list. A skipped row has still used
            // up its place in the limit, so a page can be short before the list ends.
            try {
                sales.append(saleFromRow(row).sale);
            } catch (const std::runtime_error& e) {
                qCWarning(logSalesInvoice, "the stored sale %s cannot be read and is skipped: %s",
                         qUtf8Printable(storedRowId(row)), e.what());
            }
        }
    });
    return sales;
}

bool isSaleIdStored(LocalDatabaseService& db, const QString& id) {
    return db.hasOperationalRow(salesTable, id);
}

}  // namespace dovrel
