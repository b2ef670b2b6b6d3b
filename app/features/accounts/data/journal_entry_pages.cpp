#include "features/accounts/data/journal_entry_pages.h"

#include "features/accounts/accounts_log.h"
#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "features/accounts/data/journal_day_bounds.h"
#include "features/accounts/data/journal_entry_rows.h"
#include "core/database/stored_json_fields.h"

#include <stdexcept>

namespace dovrel {

namespace {

struct EntryFilter {
    QString where = QStringLiteral("1");
    QList<SqlValue> args;
};

EntryFilter entryFilter(const JournalEntryFiltersState& f) {
    EntryFilter filter;
    const QString query = f.searchQuery.trimmed().toLower();
    if (!query.isEmpty()) {
        filter.where += QStringLiteral(
            " AND (instr(lower(e.number), ?) > 0 OR instr(lower(CASE WHEN json_valid(e.data) "
            "THEN json_extract(e.data, '$.description') END), ?) > 0)");
        filter.args << query << query;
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

std::optional<JournalEntry> readable(const DbRow& row) {
    try {
        return journalEntryFromRow(row);
    } catch (const std::runtime_error& e) {
        qCWarning(logAccounts, "the stored journal entry %s cannot be read and is skipped: %s",
                  qUtf8Printable(storedRowId(row)), e.what());
        return std::nullopt;
    }
}

}  // namespace

JournalEntriesPage readJournalEntriesPage(SqliteDatabase& sql,
                                          const JournalEntryFiltersState& filters,
                                          std::optional<JournalPageKey> after, int limit) {
    EntryFilter filter = entryFilter(filters);
    if (after) {
        filter.where += QStringLiteral(" AND (e.sequence, e.rowid) < (?, ?)");
        filter.args << after->sequence << after->row;
    }
    filter.args << static_cast<std::int64_t>(limit);
    JournalEntriesPage page;
    const QList<DbRow> rows = sql.query(
        QStringLiteral("SELECT e.*, e.rowid AS row_number FROM journal_entries e WHERE %1 "
                       "ORDER BY e.sequence DESC, e.rowid DESC LIMIT ?")
            .arg(filter.where),
        filter.args);
    for (const DbRow& row : rows) {
        if (auto entry = readable(row)) page.entries.append(std::move(*entry));
    }
    if (rows.size() == limit) {
        page.next = JournalPageKey{rows.last().requiredInt(QStringLiteral("sequence")),
                                   rows.last().requiredInt(QStringLiteral("row_number"))};
    }
    return page;
}

JournalEntriesPage readJournalEntriesPage(LocalDatabaseService& db,
                                          const JournalEntryFiltersState& filters,
                                          std::optional<JournalPageKey> after, int limit) {
    JournalEntriesPage page;
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        page = readJournalEntriesPage(sql, filters, after, limit);
    });
    return page;
}

JournalEntriesSummary readJournalEntriesSummary(LocalDatabaseService& db,
                                                const JournalEntryFiltersState& filters) {
    const EntryFilter filter = entryFilter(filters);
    JournalEntriesSummary summary;
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        // The entry's totals are the sums of its lines; an entry without readable lines adds
        // nothing.
        const auto row = sql.queryFirst(
            QStringLiteral("SELECT count(*) AS n, total((SELECT total(debit) FROM journal_lines "
                           "WHERE entry_id = e.id)) AS debit, total((SELECT total(credit) FROM "
                           "journal_lines WHERE entry_id = e.id)) AS credit "
                           "FROM journal_entries e WHERE %1")
                .arg(filter.where),
            filter.args);
        if (!row) return;
        summary.count = row->requiredInt(QStringLiteral("n"));
        summary.totalDebit = row->requiredNumber(QStringLiteral("debit"));
        summary.totalCredit = row->requiredNumber(QStringLiteral("credit"));
    });
    return summary;
}

std::optional<JournalEntry> readJournalEntryById(LocalDatabaseService& db, const QString& id) {
    std::optional<JournalEntry> entry;
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        const auto row =
            sql.queryFirst(QStringLiteral("SELECT * FROM journal_entries WHERE id = ?"), {id});
        if (row) entry = readable(*row);
    });
    return entry;
}

}  // namespace dovrel
