#include "features/accounts/data/journal_entry_pages.h"

#include "features/accounts/accounts_log.h"
#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "features/accounts/data/journal_day_bounds.h"
#include "features/accounts/data/journal_entry_rows.h"
#include "core/database/stored_json_fields.h"

#include <algorithm>
#include <stdexcept>

namespace dovrel {

namespace {

struct EntryFilter {
    QString from;
    QString where = QStringLiteral("1");
    QList<SqlValue> args;
};

EntryFilter entryFilter(const JournalEntryFiltersState& f) {
    EntryFilter filter;
    // Without a day, rows are read through the listing index, which holds the searched text,
    // the sums, the branch and the type: a row is read only once it passes them. A day is read
    // through its own index, a day's rows.
    filter.from = f.date ? QStringLiteral("journal_entries e")
                         : QStringLiteral("journal_entries e INDEXED BY journal_entries_listing");
    const QString query = f.searchQuery.trimmed().toLower();
    if (query.contains(QLatin1Char('\n'))) {
        // The searched text keeps the two a line apart: such a query is tested on each.
        filter.where += QStringLiteral(
            " AND (instr(lower(e.number), ?) > 0 OR instr(lower(CASE WHEN json_valid(e.data) "
            "THEN json_extract(e.data, '$.description') END), ?) > 0)");
        filter.args << query << query;
    } else if (!query.isEmpty()) {
        filter.where += QStringLiteral(" AND instr(e.search_text, ?) > 0");
        filter.args << query;
    }
    if (f.date) {
        filter.where += QStringLiteral(" AND e.created_at >= ? AND e.created_at < ?");
        filter.args << dayStartText(*f.date) << dayStartText(f.date->addDays(1));
    }
    if (f.branchId) {
        filter.where += QStringLiteral(" AND e.branch_id = ?");
        filter.args << *f.branchId;
    }
    if (f.referenceType) {
        filter.where += QStringLiteral(" AND e.type = ?");
        filter.args << journalReferenceTypeName(*f.referenceType);
    }
    if (f.accountId) {
        filter.where += QStringLiteral(
            " AND e.id IN (SELECT entry_id FROM journal_lines WHERE account_id = ?)");
        filter.args << *f.accountId;
    }
    return filter;
}

// Rows before the key in list order; the sequence bounds the index range read.
void addBefore(EntryFilter& filter, const JournalPageKey& key) {
    filter.where +=
        QStringLiteral(" AND e.sequence <= ? AND (e.sequence < ? OR e.rowid < ?)");
    filter.args << key.sequence << key.sequence << key.row;
}

std::optional<JournalEntry> readable(const DbRow& row) {
    try {
        return journalEntryFromRow(row);
    } catch (const std::runtime_error& e) {
        qCWarning(logAccounts, "the stored journal entry %s cannot be read and is skipped: %s",
                  qUtf8Printable(storedRowId(row)), e.what());
        return std::nullopt;
    }
}

JournalPageKey keyOf(const DbRow& row) {
    return {row.requiredInt(QStringLiteral("sequence")),
            row.requiredInt(QStringLiteral("row_number"))};
}

// Up to limit + 1 rows in list order: the one past the page tells that more follow.
QList<DbRow> pageRows(SqliteDatabase& sql, EntryFilter filter,
                      const std::optional<JournalPageKey>& after, int limit) {
    if (after) addBefore(filter, *after);
    filter.args << static_cast<std::int64_t>(limit) + 1;
    return sql.query(QStringLiteral("SELECT e.*, e.rowid AS row_number FROM %1 WHERE %2 "
                                    "ORDER BY e.sequence DESC, e.rowid DESC LIMIT ?")
                         .arg(filter.from, filter.where),
                     filter.args);
}

JournalEntriesPage pageOf(const QList<DbRow>& rows, int limit) {
    JournalEntriesPage page;
    const qsizetype shown = std::min<qsizetype>(rows.size(), std::max(limit, 0));
    for (qsizetype i = 0; i < shown; ++i) {
        if (auto entry = readable(rows[i])) page.entries.append(std::move(*entry));
    }
    if (rows.size() > shown && shown > 0) page.next = keyOf(rows[shown - 1]);
    return page;
}

// An entry's totals are the sums of its lines; an entry without readable lines adds nothing.
JournalEntriesSummary summaryOf(SqliteDatabase& sql, const EntryFilter& filter) {
    JournalEntriesSummary summary;
    const auto row = sql.queryFirst(
        QStringLiteral("SELECT count(*) AS n, total(e.total_debit) AS debit, "
                       "total(e.total_credit) AS credit FROM %1 WHERE %2")
            .arg(filter.from, filter.where),
        filter.args);
    if (!row) return summary;
    summary.count = row->requiredInt(QStringLiteral("n"));
    summary.totalDebit = row->requiredNumber(QStringLiteral("debit"));
    summary.totalCredit = row->requiredNumber(QStringLiteral("credit"));
    return summary;
}

}  // namespace

JournalEntriesPage readJournalEntriesPage(SqliteDatabase& sql,
                                          const JournalEntryFiltersState& filters,
                                          std::optional<JournalPageKey> after, int limit) {
    return pageOf(pageRows(sql, entryFilter(filters), after, limit), limit);
}

JournalEntriesPage readJournalEntriesPage(LocalDatabaseService& db,
                                          const JournalEntryFiltersState& filters,
                                          std::optional<JournalPageKey> after, int limit) {
    JournalEntriesPage page;
    db.readOperational([&](SqliteDatabase& sql) {
        page = readJournalEntriesPage(sql, filters, after, limit);
    });
    return page;
}

JournalEntriesSummary readJournalEntriesSummary(LocalDatabaseService& db,
                                                const JournalEntryFiltersState& filters) {
    JournalEntriesSummary summary;
    db.readOperational(
        [&](SqliteDatabase& sql) { summary = summaryOf(sql, entryFilter(filters)); });
    return summary;
}

JournalEntriesListing readJournalEntriesListing(SqliteDatabase& sql,
                                                const JournalEntryFiltersState& filters,
                                                int limit) {
    JournalEntriesListing listing;
    const EntryFilter filter = entryFilter(filters);
    const QList<DbRow> rows = pageRows(sql, filter, std::nullopt, limit);
    listing.page = pageOf(rows, limit);
    // The page's rows are every entry from the newest down to the last row read; the sums go on
    // over the rows below it only, in the order the index keeps them.
    JournalEntriesSummary& summary = listing.summary;
    if (rows.size() > limit && limit >= 0) {
        EntryFilter below = filter;
        addBefore(below, keyOf(rows.last()));
        summary = summaryOf(sql, below);
    }
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        ++summary.count;
        summary.totalDebit += row->requiredNumber(QStringLiteral("total_debit"));
        summary.totalCredit += row->requiredNumber(QStringLiteral("total_credit"));
    }
    return listing;
}

JournalEntriesListing readJournalEntriesListing(LocalDatabaseService& db,
                                                const JournalEntryFiltersState& filters,
                                                int limit) {
    JournalEntriesListing listing;
    db.readOperational(
        [&](SqliteDatabase& sql) { listing = readJournalEntriesListing(sql, filters, limit); });
    return listing;
}

bool journalHoldsMoreThan(LocalDatabaseService& db, std::int64_t count) {
    // One statement reads one moment; a transaction would wait for the write lock.
    const std::shared_ptr<SqliteDatabase> sql = db.operationalDatabase();
    if (!sql) return false;
    return sql
        ->queryFirst(QStringLiteral("SELECT 1 AS found FROM journal_entries LIMIT 1 OFFSET ?"),
                     {count})
        .has_value();
}

std::optional<JournalEntry> readJournalEntryById(LocalDatabaseService& db, const QString& id) {
    std::optional<JournalEntry> entry;
    db.readOperational([&](SqliteDatabase& sql) {
        const auto row =
            sql.queryFirst(QStringLiteral("SELECT * FROM journal_entries WHERE id = ?"), {id});
        if (row) entry = readable(*row);
    });
    return entry;
}

}  // namespace dovrel
