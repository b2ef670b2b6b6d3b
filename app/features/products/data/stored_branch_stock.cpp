/*
 * Reads and writes the per-branch stock quantities, one table row for each pair of branch and
 * product. The full read builds a hash of hashes and sets aside the pairs whose quantity is not an
 * integer; the narrower read fetches chosen products of one branch. The writers build rows under
 * the same column names and hand them to an upsert. The functions share no state but the table,
 * and those given a SqliteDatabase work on that connection.
 */
#include "features/products/data/stored_branch_stock.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_statement.h"
#include "core/database/table_rows.h"
#include "features/products/data/operational_read.h"
#include "features/products/products_log.h"

#include <QDebug>

namespace dovrel {

namespace {

const QString table = QStringLiteral("branch_stock");
const QString branchColumn = QStringLiteral("branch_id");
const QString productColumn = QStringLiteral("product_id");
const QString quantityColumn = QStringLiteral("quantity");

}  // namespace

StoredBranchStock readStoredBranchStock(SqliteDatabase& db) {
    StoredBranchStock stored;
    // Straight from the statement: the table is never held a second time as generic rows. In
    // the table's own order: by branch it would be read through its key, a look-up per row.
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT %1, %2, %3 FROM %4")
            .arg(quotedIdentifier(branchColumn), quotedIdentifier(productColumn),
                 quotedIdentifier(quantityColumn), quotedIdentifier(table)));
    // Points into stored.quantities, where inserting another branch may move the entries. That is
    // harmless only because the one insertion there also sets this pointer anew.
    QHash<QString, qint64>* branch = nullptr;
    QByteArray branchShown;
    while (rows.step()) {
        const std::optional<QByteArrayView> branchId = rows.columnUtf8(0);
        const SqlValue productValue = rows.columnValue(1);
        const SqlValue quantityValue = rows.columnValue(2);
        const auto* productId = std::get_if<QString>(&productValue);
        const auto* quantity = std::get_if<std::int64_t>(&quantityValue);
        // All three must have the expected type: a quantity held as NULL or as the double 2.5
        // fails here, and its pair goes to unreadPairs below.
        if (branchId && productId && quantity) {
            // Rows mostly come a branch at a time: its hash is looked up when the branch changes,
            // and its id is compared as stored, not made again for every row.
            if (branch == nullptr || *branchId != branchShown) {
                branch = &stored.quantities[QString::fromUtf8(*branchId)];
                // A copy of the bytes, since the view belongs to the current row and does not
                // outlive the next step().
                branchShown = branchId->toByteArray();
            }
            branch->insert(*productId, qint64{*quantity});
            continue;
        }
        qCWarning(logProducts, "a stored stock quantity cannot be read and is skipped");
        // Keys that are not text can never meet a quantity written later.
        if (branchId && productId) {
            stored.unreadPairs.insert({QString::fromUtf8(*branchId), *productId});
        }
    }
    return stored;
}

QHash<QString, qint64> readBranchQuantities(SqliteDatabase& db, const QString& branchId,
                                            const QStringList& productIds) {
    QHash<QString, qint64> quantities;
    if (productIds.isEmpty()) return quantities;
    // Bound in the order of the question marks: the branch first, then the ids. Two products give
    // "branch_id = ? AND product_id IN (?,?)" and three values. SQLite limits the values one
    // statement can bind, which bounds the length of productIds.
    QList<SqlValue> args{branchId};
    QStringList marks;
    for (const QString& id : productIds) {
        args << id;
        marks << QStringLiteral("?");
    }
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %1 IN (%5)")
            .arg(quotedIdentifier(productColumn), quotedIdentifier(quantityColumn),
                 quotedIdentifier(table), quotedIdentifier(branchColumn),
                 marks.join(QLatin1Char(','))));
    rows.bindAll(args);
    while (rows.step()) {
        const SqlValue productValue = rows.columnValue(0);
        const SqlValue quantityValue = rows.columnValue(1);
        const auto* productId = std::get_if<QString>(&productValue);
        const auto* quantity = std::get_if<std::int64_t>(&quantityValue);
        // Dropped without a log line, so for the caller a missing key means either no row or an
        // unreadable one, not a quantity of zero.
        if (productId && quantity) quantities.insert(*productId, qint64{*quantity});
    }
    return quantities;
}

StoredBranchStock readStoredBranchStock(LocalDatabaseService& db) {
    // The lambda selects the overload taking a connection; the bare name would be ambiguous as a
    // template argument.
    return readOperational<StoredBranchStock>(db,
        [](SqliteDatabase& sql) { return readStoredBranchStock(sql); });
}

void storeBranchQuantity(LocalDatabaseService& db, const QString& branchId,
                         const QString& productId, qint64 quantity) {
    // std::int64_t is named because qint64 can be a distinct type of the same width, and the
    // readers look for std::int64_t in the stored value.
    db.upsertOperationalRow(table, DbRow{{branchColumn, branchId},
                                         {productColumn, productId},
                                         {quantityColumn, std::int64_t{quantity}}});
}

void storeBranchQuantities(SqliteDatabase& db, const QString& branchId,
                           const QList<std::pair<QString, qint64>>& quantities) {
    QList<DbRow> rows;
    rows.reserve(quantities.size());
    // The list's order is kept, as it decides between duplicates: {p1, 3} followed by {p1, 5}
    // leaves 5.
    for (const auto& [productId, quantity] : quantities) {
        rows.append(DbRow{{branchColumn, branchId},
                          {productColumn, productId},
                          {quantityColumn, std::int64_t{quantity}}});
    }
    upsertRows(db, table, rows);
}

}  // namespace dovrel
