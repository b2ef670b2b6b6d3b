/*
 * Reads the journal through the movements filter as pages, sums, a listing of both, or CSV
 * batches. Nothing read is kept: a change of journal or filter is only passed on as changed(), and
 * the caller reads again. Most reads run on the calling thread through the store's own connection,
 * while listingInBackground() uses a single worker with a connection of its own. Reads under the
 * current filter turn a failure into an empty result, whereas those given a filter return none, so
 * their callers can tell a failure from an empty journal.
 */
#include "features/accounts/application/filtered_journal_entries_controller.h"

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_read_snapshot.h"
#include "core/utils/money_rounding.h"
#include "features/accounts/accounts_log.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "features/branches/application/branches_providers.h"

#include <QHash>
#include <QtConcurrent>

#include <exception>
#include <memory>

namespace dovrel {

FilteredJournalEntriesController::FilteredJournalEntriesController(ProviderContainer& container)
    : container_(container),
      journal_(container, journalEntriesProvider, this,
               [this](JournalEntriesController&) { Q_EMIT changed(); }),
      filters_(container, journalEntryFiltersProvider, this,
               [this](JournalEntryFiltersController&) { Q_EMIT changed(); }) {
    // With a single thread, background reads queue up and run one after another.
    reader_.setMaxThreadCount(1);
    // The window comes first: the reader runs when the window's thread waits.
    reader_.setThreadPriority(QThread::IdlePriority);
}

JournalEntriesPage FilteredJournalEntriesController::page(std::optional<JournalPageKey> after,
                                                          int limit) const {
    try {
        return readJournalEntriesPage(*container_.read(localDatabaseProvider),
                                      filters_.current().state(), after, limit);
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the journal could not be read: %s", e.what());
        return {};
    }
}

JournalEntriesSummary FilteredJournalEntriesController::summary() const {
    try {
        return readJournalEntriesSummary(*container_.read(localDatabaseProvider),
                                         filters_.current().state());
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the journal could not be summed: %s", e.what());
        return {};
    }
}

JournalEntriesListing FilteredJournalEntriesController::listing(int limit) const {
    // Drops the difference between a failed read and an empty journal; a caller that needs it uses
    // readListing().
    return readListing(filters_.current().state(), limit).value_or(JournalEntriesListing{});
}

std::optional<JournalEntriesListing> FilteredJournalEntriesController::readListing(
    const JournalEntryFiltersState& filters, int limit) const {
    try {
        return readJournalEntriesListing(*container_.read(localDatabaseProvider), filters, limit);
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the journal could not be read: %s", e.what());
        return std::nullopt;
    }
}

// Takes the filter from the caller, because the key in after marks a place in the list that filter
// produced; the current filter may have changed since.
std::optional<JournalEntriesPage> FilteredJournalEntriesController::readPage(
    const JournalEntryFiltersState& filters, std::optional<JournalPageKey> after,
    int limit) const {
    try {
        return readJournalEntriesPage(*container_.read(localDatabaseProvider), filters, after,
                                      limit);
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the journal could not be read: %s", e.what());
        return std::nullopt;
    }
}

bool FilteredJournalEntriesController::isLarge() const {
    try {
        return journalHoldsMoreThan(*container_.read(localDatabaseProvider), largeJournal);
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the journal could not be counted: %s", e.what());
        // A failed count is treated like a small journal.
        return false;
    }
}

QFuture<std::optional<JournalEntriesListing>> FilteredJournalEntriesController::listingInBackground(
    const JournalEntryFiltersState& filters, int limit, std::function<bool()> wanted) const {
    using Listing = std::optional<JournalEntriesListing>;
    // The container is used only here, on the calling thread. The worker gets the path and its own
    // copies of the filter and the limit, so a filter changed while the read waits does not alter
    // it.
    const std::shared_ptr<SqliteDatabase> store =
        container_.read(localDatabaseProvider)->operationalDatabase();
    // No open database gives an empty listing and not none, so it does not look like a failed
    // read.
    if (!store) return QtFuture::makeReadyFuture(Listing{JournalEntriesListing{}});
    return QtConcurrent::run(&reader_, [path = store->path(), filters, limit,
                                        wanted = std::move(wanted)]() -> Listing {
        // Asked when the read's turn comes and not when it is queued: if three filter changes
        // queue three reads and only the last is still wanted, those that have not started end
        // here without opening the database.
        if (!wanted()) return std::nullopt;
        try {
            // Opened for this one read and closed at its end. It is declared before the snapshot
            // so that the snapshot is released while the connection is still open.
            const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path);
            // The page and the sums of one moment of the journal, without the write lock the
            // window's own commits need.
            SqliteReadSnapshot snapshot(*db);
            return readJournalEntriesListing(*db, filters, limit);
        } catch (const std::exception& e) {
            qCWarning(logAccounts, "the journal could not be read: %s", e.what());
            return std::nullopt;
        }
    });
}

// The order must match the eight cells that csvBatches() writes for each entry.
QStringList FilteredJournalEntriesController::csvHeaders() {
    return {QStringLiteral("رقم القيد"), QStringLiteral("التاريخ"), QStringLiteral("الفرع"),
            QStringLiteral("المرجع"),   QStringLiteral("الحسابات"), QStringLiteral("البيان"),
            QStringLiteral("مدين"),     QStringLiteral("دائن")};
}

// Decimals, branch names and filter are copied here, so the returned function needs only the
// connection it is given. A branch renamed during the export keeps its old name to the end of the
// file.
ReportCsvExport::Batches FilteredJournalEntriesController::csvBatches() const {
    const int decimals = storeCurrencyDecimals(container_);
    QHash<QString, QString> branchNames;
    for (const Branch& b : container_.read(branchesProvider).state()) {
        branchNames.insert(b.id, b.name);
    }
    const JournalEntryFiltersState filters = filters_.current().state();
    // Shared because the function's captures are const between calls; it carries the place reached
    // from one batch to the next. Each export gets its own, starting empty at the newest entry.
    auto after = std::make_shared<std::optional<JournalPageKey>>();
    return [filters, branchNames, decimals, after](SqliteDatabase& db) {
        QList<QStringList> rows;
        const JournalEntriesPage next = readJournalEntriesPage(db, filters, *after, 1000);
        for (const JournalEntry& e : next.entries) {
            QStringList accounts;
            // One name per line, in line order and with repeats kept: two lines on the same
            // account name it twice.
            for (const JournalEntryLine& line : e.lines) accounts << line.accountName;
            rows << QStringList{e.number,
                                formatFixed(e.date, QStringLiteral("yyyy/MM/dd hh:mm AP")),
                                branchNames.value(e.branchId, e.branchId),
                                journalReferenceTypeLabel(e.referenceType),
                                accounts.join(QStringLiteral(" | ")),
                                e.description,
                                MoneyRounding::text(e.totalDebit, decimals),
                                MoneyRounding::text(e.totalCredit, decimals)};
        }
        // Unreadable entries are skipped: a page may give no row and still have more after it.
        *after = next.next;
        // Whether to go on depends on the key and not on the number of rows. After a false flag
        // the key is empty, so a further call would begin again at the newest entry.
        return CsvExportService::RowBatch{std::move(rows), next.next.has_value()};
    };
}

}  // namespace dovrel
