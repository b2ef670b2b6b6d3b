/*
 * Turns sales, purchases and vouchers into numbered journal entries and stores them. The record
 * and write methods alike build an entry by the posting rules and end in write(), which checks,
 * numbers and inserts it. The record methods catch storage failures and emit changed() themselves;
 * the write methods let exceptions reach the caller, who calls addWrittenEntry() after its commit.
 * They share lastSequence_, which must be restored from the store before a number is given.
 */
#include "features/accounts/application/journal_entries_controller.h"

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/document_number_generator.h"
#include "features/accounts/accounts_log.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "features/accounts/data/journal_entry_rows.h"
#include "core/database/new_row_insert.h"
#include "features/accounts/data/journal_line_rows.h"
#include "features/accounts/data/stored_journal.h"
#include "features/accounts/domain/posting_rules.h"
#include "features/auth/application/auth_providers.h"

#include <exception>

namespace dovrel {

JournalEntriesController::JournalEntriesController(ProviderContainer& container)
    : container_(container) {
    // The session's first load may switch the store; it must come before the store is read.
    container_.read(authSessionProvider);
    // A failed read is caught here so that the controller can still be built; restored_ stays
    // false and write() tries again.
    try {
        ensureRestored();
    } catch (const std::exception& e) {
        qCWarning(logAccounts,
            "the journal could not be restored; nothing is posted until it "
            "can be read: %s",
            e.what());
    }
}

void JournalEntriesController::ensureRestored() {
    if (restored_) return;
    lastSequence_ = lastStoredJournalSequence(*container_.read(localDatabaseProvider));
    // Set after the read, so a throw leaves it false and no number is counted from the initial 0.
    restored_ = true;
}

std::optional<JournalEntry> JournalEntriesController::recordSale(const Sale& sale) {
    return record(saleJournalEntry(sale, container_.read(accountsProvider).state(),
                                   storeCurrencyDecimals(container_)));
}

std::optional<JournalEntry> JournalEntriesController::recordPurchase(const Purchase& purchase) {
    return record(purchaseJournalEntry(purchase, container_.read(accountsProvider).state()));
}

std::optional<JournalEntry> JournalEntriesController::recordVoucher(const Voucher& voucher) {
    return record(voucherJournalEntry(voucher));
}

std::optional<JournalEntry> JournalEntriesController::writeSaleEntry(const Sale& sale) {
    return write(saleJournalEntry(sale, container_.read(accountsProvider).state(),
                                  storeCurrencyDecimals(container_)));
}

std::optional<JournalEntry> JournalEntriesController::writePurchaseEntry(const Purchase& purchase) {
    return write(purchaseJournalEntry(purchase, container_.read(accountsProvider).state()));
}

std::optional<JournalEntry> JournalEntriesController::writeVoucherEntry(const Voucher& voucher) {
    return write(voucherJournalEntry(voucher));
}

void JournalEntriesController::addWrittenEntry(const JournalEntry&) { Q_EMIT changed(); }

std::optional<JournalEntry> JournalEntriesController::write(JournalEntry entry) {
    if (!isPostableJournalEntry(entry, storeCurrencyDecimals(container_))) return std::nullopt;
    ensureRestored();
    // The entry is a copy, so the number reaches the caller through the returned value. With
    // lastSequence_ at 41 this entry gets 42; if the insert throws, 41 stays and the next entry
    // gets 42.
    entry.number =
        DocumentNumberGenerator::generate(entry.date, lastSequence_ + 1, QStringLiteral("JRN"));
    // The entry row and its lines go into one transaction, so a line that fails does not leave an
    // entry without its lines.
    container_.read(localDatabaseProvider)->runInOperationalTransaction([&](SqliteDatabase& sql) {
        insertNewRow(sql, journalEntriesTable, journalEntryRow(entry));
        insertJournalLines(sql, entry);
    });
    // Taken for good: should the caller's transaction roll back, the number is skipped, never
    // given again.
    ++lastSequence_;
    return entry;
}

std::optional<JournalEntry> JournalEntriesController::record(const JournalEntry& entry) {
    try {
        auto written = write(entry);
        // write() has returned, so its own transaction is over and listeners that read the store
        // can find the entry.
        if (written) addWrittenEntry(*written);
        return written;
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the journal entry %s could not be stored: %s",
                 qUtf8Printable(entry.id), e.what());
        return std::nullopt;
    }
}

}  // namespace dovrel
