#pragma once

#include "core/services/report_csv_export.h"
#include "core/state/controller.h"
#include "core/state/provider_watch.h"
#include "features/accounts/application/journal_entries_controller.h"
#include "features/accounts/application/journal_entry_filters_controller.h"
#include "features/accounts/data/journal_entry_pages.h"

#include <QFuture>
#include <QList>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>

namespace dovrel {

// The journal through the movements filter, read from the store a page at a time. changed()
// tells that the journal or the filter changed, so pages read before are stale.
class FilteredJournalEntriesController final : public Controller {
public:
    explicit FilteredJournalEntriesController(ProviderContainer& container);

    // Up to limit passing entries, newest first, after the given key (from the newest when
    // none). Empty, logged, when the store cannot be read.
    JournalEntriesPage page(std::optional<JournalPageKey> after, int limit) const;
    // The count and the debit and credit sums of every passing entry.
    JournalEntriesSummary summary() const;
    // The first page of up to limit entries and the summary, read in one pass.
    JournalEntriesListing listing(int limit) const;

    // The filter of this moment. A list keeps the one its first page was read with, so that the
    // pages read as it scrolls pass the same filter.
    const JournalEntryFiltersState& filters() const { return filters_.current().state(); }
    // listing() of the given filter; none, logged, when the store cannot be read.
    std::optional<JournalEntriesListing> readListing(const JournalEntryFiltersState& filters,
                                                     int limit) const;
    // page() of the given filter; none, logged, when the store cannot be read.
    std::optional<JournalEntriesPage> readPage(const JournalEntryFiltersState& filters,
                                               std::optional<JournalPageKey> after,
                                               int limit) const;
    // What the movements screen says when the journal cannot be read.
    static inline const QString readFailedMessage = QStringLiteral("تعذرت قراءة الحركات المحفوظة.");

    // Journals this large are read on a worker: counting them takes longer than a frame.
    static constexpr std::int64_t largeJournal = 5000;
    // Whether the journal holds more than largeJournal entries; false when it cannot be read.
    bool isLarge() const;
    // readListing() read on a worker through a connection of its own, one read at a time.
    // `wanted` is asked on the worker as the read starts: a read no longer wanted gives none,
    // as does a store that cannot be read (logged).
    QFuture<std::optional<JournalEntriesListing>> listingInBackground(
        const JournalEntryFiltersState& filters, int limit, std::function<bool()> wanted) const;

    // The passing entries as the CSV file writes them, a batch at a time through the connection
    // given: number, date and time, branch name (its id when no branch has it), kind, the lines'
    // account names joined with " | ", description, then the debit and credit totals rounded
    // half away from zero to the currency's decimals. The filter is the one of this moment; a
    // store that cannot be read throws.
    static QStringList csvHeaders();
    ReportCsvExport::Batches csvBatches() const;

private:
    ProviderContainer& container_;
    ProviderWatch<JournalEntriesController> journal_;
    ProviderWatch<JournalEntryFiltersController> filters_;
    // Last, so that it goes first and waits for a read still running.
    mutable QThreadPool reader_;
};

}  // namespace dovrel
