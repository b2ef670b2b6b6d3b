/*
 * Keeps purchases as rows of one SQLite table, with the whole purchase as JSON in `data` and some
 * of its figures copied into columns for queries. Both writers build their row through the same
 * value list and the same INSERT, and both readers of purchases turn `data` back through one
 * helper that drops a broken row. The sequence column separates the two kinds of row: a saved
 * purchase carries a number there, while the draft carries NULL and so stays out of the totals and
 * the pages.
 */
#include "features/purchases/data/stored_purchases.h"

#include "core/database/sqlite_database.h"
#include "core/database/stored_json.h"
#include "core/database/stored_json_fields.h"
#include "features/purchases/data/purchase_json.h"
#include "features/purchases/purchases_log.h"

#include <limits>

namespace dovrel {

namespace {

// Only StoredRowError is turned into "no purchase"; whatever else is thrown goes on to the caller.
// Both queries that end here select `id` besides `data`, so that the warning can name the row.
std::optional<Purchase> purchaseOf(const DbRow& row) {
    try {
        return purchaseFromJson(storedJson(row.value(QStringLiteral("data"))));
    } catch (const StoredRowError& e) {
        qCWarning(logPurchases, "the stored purchase %s cannot be read and is skipped: %s",
                  qUtf8Printable(storedRowId(row)), e.what());
        return std::nullopt;
    }
}

// The values stand in the column order of insertSql, thirteen of each; a column added there needs
// its value at the same place here. A missing supplier and a draft's sequence are bound as NULL.
QList<SqlValue> valuesOf(const Purchase& p, const SqlValue& sequence) {
    // The report sums the units and searches the lines' names without reading the JSON.
    int quantity = 0;
    // Joined by line breaks, so that a search does not match across two names: "tea" and "cup"
    // become "tea\ncup", which does not contain "teacup".
    QStringList names;
    for (const PurchaseItem& line : p.items) {
        quantity += line.quantity;
        names << line.productName.toLower();
    }
    return {p.id,
            p.number,
            toIsoLocal(p.createdAt),
            p.branchId,
            p.supplierId ? SqlValue(*p.supplierId) : SqlValue(),
            static_cast<std::int64_t>(p.isDraft ? 1 : 0),
            sequence,
            p.total,
            p.supplierName,
            p.subtotal,
            static_cast<std::int64_t>(quantity),
            names.join(QLatin1Char('\n')),
            QString::fromStdString(purchaseToJson(p).dump())};
}

const QString insertSql = QStringLiteral(
    "INSERT INTO purchases (id, number, created_at, branch_id, supplier_id, is_draft, sequence, "
    "total, supplier_name, subtotal, quantity, item_names, data) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?)");

}  // namespace

// Id and draft flag are written as the purchase holds them, so it has to be given its final id and
// isDraft = false beforehand, as PurchaseDraft::saved does.
void insertPurchase(SqliteDatabase& db, const Purchase& purchase, std::int64_t sequence) {
    db.execute(insertSql, valuesOf(purchase, SqlValue(sequence)));
}

void storePurchaseDraft(SqliteDatabase& db, const Purchase& draft) {
    // The old draft goes first, because a plain INSERT fails on an id already in use. Both
    // statements belong to one transaction: undone together, a failed insert leaves the former
    // draft in place.
    db.execute(QStringLiteral("DELETE FROM purchases WHERE id = ?"), {Purchase::draftId});
    Purchase stored = draft;
    // Set on the copy before valuesOf runs, so that the columns and the JSON carry the same id and
    // flag whatever the given draft held.
    stored.id = Purchase::draftId;
    stored.isDraft = true;
    db.execute(insertSql, valuesOf(stored, SqlValue()));
}

std::optional<Purchase> readPurchaseDraft(SqliteDatabase& db) {
    const auto row = db.queryFirst(
        QStringLiteral("SELECT id, data FROM purchases WHERE id = ? AND is_draft = 1"),
        {Purchase::draftId});
    if (!row) return std::nullopt;
    return purchaseOf(*row);
}

PurchaseTotals readPurchaseTotals(SqliteDatabase& db) {
    PurchaseTotals totals;
    // Over no rows max and sum give NULL, which coalesce turns into 0. The highest sequence and
    // the count can differ: sequences 1, 2 and 4 give last = 4 and n = 3.
    const auto row = db.queryFirst(QStringLiteral(
        "SELECT coalesce(max(sequence), 0) AS last, count(*) AS n, coalesce(sum(total), 0) AS "
        "amount FROM purchases WHERE sequence IS NOT NULL"));
    if (!row) return totals;
    totals.lastSequence = row->requiredInt(QStringLiteral("last"));
    totals.count = row->requiredInt(QStringLiteral("n"));
    totals.total = row->requiredNumber(QStringLiteral("amount"));
    return totals;
}

PurchasePage readPurchasePage(SqliteDatabase& db, std::optional<std::int64_t> below, int limit) {
    PurchasePage page;
    // Pages by sequence instead of by offset, so a purchase saved between two reads does not shift
    // the next page. Without `below` the largest 64-bit value stands in, which starts at the
    // newest.
    const QList<DbRow> rows = db.query(
        QStringLiteral("SELECT id, sequence, data FROM purchases WHERE sequence IS NOT NULL AND "
                       "sequence < ? ORDER BY sequence DESC LIMIT ?"),
        {below.value_or(std::numeric_limits<std::int64_t>::max()),
         static_cast<std::int64_t>(limit)});
    for (const DbRow& row : rows) {
        if (auto purchase = purchaseOf(row)) page.purchases.append(std::move(*purchase));
    }
    // Counts the rows read, not the purchases kept. With limit 3 and rows 9, 8, 7 of which 8 is
    // unreadable, the page holds two purchases and still goes on below 7. A full page may also be
    // the last one; the next read then comes back empty with no nextBelow. The test on limit keeps
    // last() from being called on an empty list when limit is 0.
    if (rows.size() == limit && limit > 0) {
        page.nextBelow = rows.last().requiredInt(QStringLiteral("sequence"));
    }
    return page;
}

}  // namespace dovrel
