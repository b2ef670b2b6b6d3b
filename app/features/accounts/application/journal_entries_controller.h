#pragma once

#include "core/state/controller.h"
#include "features/accounts/domain/journal_entry.h"
#include "shared/models/purchase.h"
#include "shared/models/sale.h"
#include "shared/models/voucher.h"

#include <QList>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The journal of the open store. Every saved sale, purchase and voucher posts
// one entry by the posting rules; an entry whose debits and credits differ at
// the currency's decimals is dropped without a trace and uses no number.
// Entries are stored as they are posted and never changed or removed; numbers
// never repeat. Posting reads only the last number from the store; the entries
// are read from the store a page at a time (journal_entry_pages.h), never
// held here. changed() tells those lists that an entry was posted.
//
// A document saved in its own transaction posts inside it, and changed() follows only once
// that transaction has committed:
//
//     std::optional<JournalEntry> entry;
//     db->runInOperationalTransaction([&](SqliteDatabase& sql) {
//         ...the document's own rows...
//         entry = journal.writeSaleEntry(sale);
//     });
//     if (entry) journal.addWrittenEntry(*entry);
//
// A write that fails throws (DatabaseError), so the caller's transaction rolls back whole.
class JournalEntriesController final : public Controller {
public:
    explicit JournalEntriesController(ProviderContainer& container);

    // Post outside any transaction: the entry is stored in a transaction of its
    // own. None when it is dropped, or when it could not be stored
    // (logged).
    std::optional<JournalEntry> recordSale(const Sale& sale);
    std::optional<JournalEntry> recordPurchase(const Purchase& purchase);
    std::optional<JournalEntry> recordVoucher(const Voucher& voucher);

    // Post inside the caller's open transaction: numbers the entry and writes its row there.
    // None, writing nothing, when the entry is dropped. The caller passes the result to
    // addWrittenEntry after its commit, and drops it after a rollback.
    std::optional<JournalEntry> writeSaleEntry(const Sale& sale);
    std::optional<JournalEntry> writePurchaseEntry(const Purchase& purchase);
    std::optional<JournalEntry> writeVoucherEntry(const Voucher& voucher);
    void addWrittenEntry(const JournalEntry& entry);

    // False while the stored journal could not be read: what it holds is unknown.
    bool isReadable() const { return restored_; }

private:
    std::optional<JournalEntry> write(JournalEntry entry);
    std::optional<JournalEntry> record(const JournalEntry& entry);
    // Throws while the stored journal cannot be read: a number must not be given twice.
    void ensureRestored();

    ProviderContainer& container_;
    bool restored_ = false;
    int lastSequence_ = 0;  // of every stored entry, readable or not, and every written one
};

}  // namespace dovrel
