/*
 * Keeps shortage entries in the shortage_entries table, each as a JSON document in data plus
 * columns copied out of it for searching, filtering and counting. columnValues() makes both from
 * one entry, so a write replaces them together, while reads build entries from data alone. seq
 * orders the rows as they were added and marks where pages start. A NULL quantity marks a row
 * taken over from the old document, which pages, counts and readShortageEntry() leave out until
 * readyMovedShortageRows() has filled its columns.
 */
#include "features/shortages/data/stored_shortages.h"

#include "core/database/sqlite_database.h"
#include "core/database/stored_json.h"
#include "features/shortages/data/shortage_entry_json.h"
#include "features/shortages/data/shortages_log.h"
#include "features/shortages/domain/shortage_number.h"

#include <nlohmann/json.hpp>

namespace dovrel {

Q_LOGGING_CATEGORY(shortagesLog, "dovrel.shortages")

namespace {

const QString sequenceKey = QStringLiteral("shortage_entries_sequence");

// The columns a row keeps beside its data, in the order of columnValues.
const QString columnList = QStringLiteral(
    "entry_number, sequence, created_at, status, branch_id, supplier_id, product_id, "
    "quantity, number_key, item_key, supplier_key, data");

// The order must stay that of columnList and of both UPDATE statements, which bind these twelve
// values by position. An entry number without a sequence gives NULL, which max(sequence) passes
// over. The key texts are lowercased here because SQLite's own lower() folds only ASCII letters by
// default.
QList<SqlValue> columnValues(const ShortageEntry& e) {
    const std::optional<std::int64_t> sequence = shortageNumberSequence(e.entryNumber);
    return {e.entryNumber,
            sequence ? SqlValue(*sequence) : SqlValue(),
            toIsoLocal(e.createdAt),
            shortageStatusName(e.status),
            e.branchId,
            sqlOptionalText(e.supplierId),
            sqlOptionalText(e.productId),
            static_cast<std::int64_t>(e.quantity),
            e.entryNumber.toLower(),
            e.itemName.toLower(),
            e.supplierName ? SqlValue(e.supplierName->toLower()) : SqlValue(),
            QString::fromStdString(shortageEntryToJson(e).dump())};
}

// The WHERE clause of a query and its values.
QString whereOf(const ShortageQuery& query, QList<SqlValue>& args) {
    // Values are added to args in the order of their question marks, and callers append their own
    // after them. Waiting rows are left out, as their columns are not filled yet.
    QStringList where{QStringLiteral("quantity IS NOT NULL")};
    const QString search = query.filters.search.trimmed().toLower();
    if (!search.isEmpty()) {
        // instr() takes % and _ in the search as plain characters, which LIKE would not. The tests
        // are joined by OR and so go in brackets, since AND binds tighter.
        QString test = QStringLiteral(
            "instr(number_key, ?) > 0 OR instr(item_key, ?) > 0 OR product_id IN (SELECT "
            "value FROM json_each(?))");
        args << search << search;
        // Sent as one JSON array, so that the statement keeps one question mark however many
        // products match; an empty array matches none.
        nlohmann::json ids = nlohmann::json::array();
        for (const QString& id : query.barcodeMatches) ids.push_back(id.toStdString());
        args << QString::fromStdString(ids.dump());
        // Entries without a supplier name have NULL in supplier_key, which counts as no match.
        if (query.searchSupplierName) {
            test += QStringLiteral(" OR instr(supplier_key, ?) > 0");
            args << search;
        }
        where << QLatin1Char('(') + test + QLatin1Char(')');
    }
    if (query.filters.branchId) {
        where << QStringLiteral("branch_id = ?");
        args << *query.filters.branchId;
    }
    if (query.filters.status) {
        where << QStringLiteral("status = ?");
        args << shortageStatusName(*query.filters.status);
    }
    if (query.filters.supplierId) {
        where << QStringLiteral("supplier_id = ?");
        args << *query.filters.supplierId;
    }
    if (query.period) {
        // ISO texts of local times sort as the times do.
        where << QStringLiteral("created_at >= ? AND created_at < ?");
        // The end is excluded: with bounds of 1 May 00:00 and 1 June 00:00, an entry of 31 May
        // 23:59 is in and one of 1 June 00:00 is out.
        args << toIsoLocal(query.period->from) << toIsoLocal(query.period->until);
    }
    return where.join(QStringLiteral(" AND "));
}

// The id serves only to name the row in the log; the entry itself comes from data.
std::optional<ShortageEntry> entryOf(const SqlValue& id, const SqlValue& data,
                                     TimePoint readTime) {
    std::optional<ShortageEntry> entry = shortageEntryFromJson(storedJson(data), readTime);
    if (!entry) {
        qCWarning(shortagesLog, "the stored shortage entry %s cannot be read and is skipped",
                  qUtf8Printable(storedText(id)));
    }
    return entry;
}

}  // namespace

void insertShortageEntry(SqliteDatabase& db, const ShortageEntry& entry) {
    // Read before the insert: afterwards the new row's own sequence would be part of the highest
    // one, and the test below could never pass.
    const std::int64_t last = lastShortageSequence(db);
    QList<SqlValue> values{entry.id};
    values << columnValues(entry);
    db.execute(QStringLiteral("INSERT INTO shortage_entries (id, seq, %1) VALUES (?, (SELECT "
                              "coalesce(max(seq), 0) + 1 FROM shortage_entries), ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?)")
                   .arg(columnList),
               values);
    if (const auto sequence = shortageNumberSequence(entry.entryNumber)) {
        // With 41 as the highest so far, 45 is kept and 40 is not, so an insert never lowers the
        // mark.
        if (*sequence > last) keepShortageSequence(db, *sequence);
    }
}

bool updateShortageEntry(SqliteDatabase& db, const ShortageEntry& entry) {
    // Asked first because an UPDATE that matches no row is no error. seq is not among the columns
    // set, so the entry keeps its place in the pages.
    if (!isShortageIdTaken(db, entry.id)) return false;
    QList<SqlValue> values = columnValues(entry);
    values << entry.id;
    db.execute(QStringLiteral("UPDATE shortage_entries SET entry_number = ?, sequence = ?, "
                              "created_at = ?, status = ?, branch_id = ?, supplier_id = ?, "
                              "product_id = ?, quantity = ?, number_key = ?, item_key = ?, "
                              "supplier_key = ?, data = ? WHERE id = ?"),
               values);
    return true;
}

// Leaves the sequence kept in settings_pos alone, so that a deletion does not free the entry's
// number.
bool deleteShortageEntry(SqliteDatabase& db, const QString& id) {
    if (!isShortageIdTaken(db, id)) return false;
    db.execute(QStringLiteral("DELETE FROM shortage_entries WHERE id = ?"), {id});
    return true;
}

std::optional<ShortageEntry> readShortageEntry(SqliteDatabase& db, const QString& id,
                                               TimePoint readTime) {
    const auto row = db.queryFirst(
        QStringLiteral("SELECT id, data FROM shortage_entries WHERE id = ? AND quantity IS NOT "
                       "NULL"),
        {id});
    if (!row) return std::nullopt;
    return entryOf(row->value(QStringLiteral("id")), row->value(QStringLiteral("data")), readTime);
}

// Counts waiting rows too, since their ids block an insert as well.
bool isShortageIdTaken(SqliteDatabase& db, const QString& id) {
    return db.queryFirst(QStringLiteral("SELECT 1 FROM shortage_entries WHERE id = ?"), {id})
        .has_value();
}

std::int64_t countShortageEntries(SqliteDatabase& db) {
    return db
        .queryFirst(QStringLiteral("SELECT count(*) AS n FROM shortage_entries WHERE quantity IS "
                                   "NOT NULL"))
        ->requiredInt(QStringLiteral("n"));
}

// The larger of the table's highest and the kept one: 40 in the table and 42 kept give 42. Each is
// turned from NULL to 0 first, because SQLite's max() of two values is NULL when either is.
std::int64_t lastShortageSequence(SqliteDatabase& db) {
    const auto row = db.queryFirst(
        QStringLiteral("SELECT max(coalesce((SELECT max(sequence) FROM shortage_entries), 0), "
                       "coalesce((SELECT CAST(value AS INTEGER) FROM settings_pos WHERE key = "
                       "?), 0)) AS top"),
        {sequenceKey});
    return row ? row->requiredInt(QStringLiteral("top")) : 0;
}

// Overwrites whatever was kept, so a caller must not pass a lower sequence than
// lastShortageSequence() gives.
void keepShortageSequence(SqliteDatabase& db, std::int64_t sequence) {
    db.execute(QStringLiteral("INSERT OR REPLACE INTO settings_pos (key, value) VALUES (?, ?)"),
               {sequenceKey, QString::number(sequence)});
}

bool hasMovedShortageRows(SqliteDatabase& db) {
    return db
        .queryFirst(QStringLiteral("SELECT 1 FROM shortage_entries WHERE quantity IS NULL LIMIT 1"))
        .has_value();
}

int readyMovedShortageRows(SqliteDatabase& db, TimePoint readTime) {
    const QList<DbRow> rows = db.query(QStringLiteral(
        "SELECT id, seq, data FROM shortage_entries WHERE quantity IS NULL ORDER BY seq DESC"));
    int ready = 0;
    for (const DbRow& row : rows) {
        const QString id = row.requiredText(QStringLiteral("id"));
        const QString data = row.requiredText(QStringLiteral("data"));
        std::optional<ShortageEntry> entry =
            shortageEntryFromJson(storedJson(SqlValue(data)), readTime);
        if (!entry) {
            // Kept as it was, never overwritten by what could be read of it.
            qCWarning(shortagesLog,
                      "the old shortage entry %s cannot be read and is kept aside",
                      qUtf8Printable(id));
            // The raw text is copied, with seq as its position, before the row is deleted; both
            // happen in the caller's transaction.
            db.execute(QStringLiteral("INSERT INTO unread_records (kind, position, raw) VALUES "
                                      "('shortage_entries_records', ?, ?)"),
                       {row.requiredInt(QStringLiteral("seq")), data});
            db.execute(QStringLiteral("DELETE FROM shortage_entries WHERE id = ?"), {id});
            continue;
        }
        // The row keeps the id it was stored under, which is unique.
        entry->id = id;
        QList<SqlValue> values = columnValues(*entry);
        values << id;
        db.execute(QStringLiteral("UPDATE shortage_entries SET entry_number = ?, sequence = ?, "
                                  "created_at = ?, status = ?, branch_id = ?, supplier_id = ?, "
                                  "product_id = ?, quantity = ?, number_key = ?, item_key = ?, "
                                  "supplier_key = ?, data = ? WHERE id = ?"),
                   values);
        ++ready;
    }
    return ready;
}

ShortagePage readShortagePage(SqliteDatabase& db, const ShortageQuery& query,
                              std::optional<std::int64_t> below, int limit, TimePoint readTime) {
    ShortagePage page;
    QList<SqlValue> args;
    QString where = whereOf(query, args);
    if (below) {
        where += QStringLiteral(" AND seq < ?");
        args << *below;
    }
    args << static_cast<std::int64_t>(limit);
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT seq, id, data FROM shortage_entries WHERE %1 ORDER BY seq DESC "
                       "LIMIT ?")
            .arg(where));
    rows.bindAll(args);
    // Counts rows, not entries, so a skipped row does not make a full page look like the last:
    // with a limit of 50 and one unreadable row, 49 entries come back and nextBelow is still set.
    // If exactly 50 rows were left, the next page is empty and has no nextBelow.
    std::int64_t read = 0;
    std::int64_t lastSeq = 0;
    while (rows.step()) {
        ++read;
        lastSeq = std::get<std::int64_t>(rows.columnValue(0));
        if (auto entry = entryOf(rows.columnValue(1), rows.columnValue(2), readTime)) {
            page.entries.append(std::move(*entry));
        }
    }
    // A full page may have more below it; the next read tells.
    if (read == limit) page.nextBelow = lastSeq;
    return page;
}

ShortageReportSummary readShortageSummary(SqliteDatabase& db, const ShortageQuery& query) {
    QList<SqlValue> args;
    const QString where = whereOf(query, args);
    // Each comparison yields 1 or 0, so its sum is a count; over no rows sum() is NULL, hence
    // coalesce. The names compared must be those shortageStatusName() writes to the column. A row
    // whose data cannot be read is still counted, though pages skip it.
    const auto row = db.queryFirst(
        QStringLiteral("SELECT count(*) AS total, coalesce(sum(quantity), 0) AS quantity, "
                       "coalesce(sum(status = 'fresh'), 0) AS fresh, "
                       "coalesce(sum(status = 'preparing'), 0) AS preparing, "
                       "coalesce(sum(status = 'completed'), 0) AS completed, "
                       "coalesce(sum(status = 'cancelled'), 0) AS cancelled "
                       "FROM shortage_entries WHERE %1")
            .arg(where),
        args);
    ShortageReportSummary summary;
    if (!row) return summary;
    summary.totalEntries = row->requiredInt(QStringLiteral("total"));
    summary.totalQuantity = row->requiredInt(QStringLiteral("quantity"));
    summary.freshCount = row->requiredInt(QStringLiteral("fresh"));
    summary.preparingCount = row->requiredInt(QStringLiteral("preparing"));
    summary.completedCount = row->requiredInt(QStringLiteral("completed"));
    summary.cancelledCount = row->requiredInt(QStringLiteral("cancelled"));
    return summary;
}

}  // namespace dovrel
