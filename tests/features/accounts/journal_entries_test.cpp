/*
 * Posts sales and purchases through the journal controller and checks numbering, refusal of
 * unbalanced entries, rollback, filters and paging. The entries that posting returns are compared
 * with test::storedJournal and with raw table rows. recordSale and recordPurchase do the whole
 * post in one call, while writeSaleEntry works inside a transaction the caller has opened and is
 * followed by addWrittenEntry after the commit. The filtered list reads the posted entries through
 * filters held in a provider of their own.
 */
#include "accounting_store_fixture.h"
#include "support/stored_history.h"
#include "core/database/database_error.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/settings/application/settings_providers.h"

#include <QSignalSpy>

#include <functional>

#include <stdexcept>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::postedPurchase;
using test::postedSale;

// Keeps the order of the entries, so comparing two results checks the sorting as well as which
// entries passed.
QStringList numbersOf(const QList<JournalEntry>& entries) {
    QStringList numbers;
    for (const JournalEntry& e : entries) numbers << e.number;
    return numbers;
}

class Journal : public test::AccountingStoreTest {
protected:
    // Reads the provider on each call instead of keeping a reference, so tests can go on using it
    // after restart().
    JournalEntriesController& journal() { return read(journalEntriesProvider); }

    // Writes the row a caller would save together with its entry. The tests only count these rows,
    // so an empty JSON object is enough for data.
    void insertSaleRow(SqliteDatabase& sql, const QString& id) {
        sql.execute(u"INSERT INTO sales (id, created_at, data) VALUES (?, ?, '{}')"_s,
                    {id, u"2026-04-19T11:15:00.000"_s});
    }
};

TEST_F(Journal, PostsEachDocumentWithTheNextNumberAndDropsUnbalancedOnes) {
    test::listShopBranches(*container);
    const auto cash =
        journal().recordSale(postedSale(u"sale-1"_s, u"branch-karada"_s, 25000, 25000, u"cash"_s));
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->number, u"JRN-20260419-0001"_s);
    EXPECT_EQ(cash->lines[0].accountId, u"acc-cash-karada"_s);
    EXPECT_EQ(cash->lines[1].accountId, u"acc-sales"_s);

    // Paid above the total: debits exceed the credit. Dropped silently, no number used.
    EXPECT_FALSE(
        journal().recordSale(postedSale(u"sale-2"_s, u"branch-main"_s, 10000, 12000, u"cash"_s)));
    EXPECT_EQ(test::storedJournal(*container).size(), 1);
    EXPECT_EQ(rowCount(u"journal_entries"_s), 1);

    const auto card = journal().recordSale(
        postedSale(u"sale-3"_s, u"branch-main"_s, 10000, 4000, u"card"_s, u"customer-3"_s));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->number, u"JRN-20260419-0002"_s);
    // Of 10000, 4000 was paid by card and 6000 stays owed, so two debit lines face one credit
    // line.
    EXPECT_EQ(card->lines.size(), 3);

    Purchase older = postedPurchase(u"purchase-1"_s, u"supplier-2"_s, 80000);
    older.createdAt = localTime(2026, 4, 10, 9);
    const auto purchase = journal().recordPurchase(older);
    ASSERT_TRUE(purchase);
    // The date part comes from the document's createdAt while the counter runs on across days: a
    // purchase of 10 April posted third gets 0003, not 0001.
    EXPECT_EQ(purchase->number, u"JRN-20260410-0003"_s);
    EXPECT_EQ(purchase->lines[1].accountId, u"acc-supplier-company"_s);

    // The latest posting comes first. The purchase leads although its date is nine days before the
    // sales, so the order does not follow the dates.
    EXPECT_EQ(test::storedJournal(*container), QList<JournalEntry>({*purchase, *card, *cash}));
}

TEST_F(Journal, EntriesSurviveARestartInPostingOrderAndNumbersNeverRepeat) {
    const auto first =
        journal().recordSale(postedSale(u"sale-1"_s, u"branch-main"_s, 7000, 7000, u"cash"_s));
    Purchase older = postedPurchase(u"purchase-1"_s, u"supplier-1"_s, 3000);
    older.createdAt = localTime(2026, 3, 1, 9);
    const auto second = journal().recordPurchase(older);
    const auto third = journal().recordSale(
        postedSale(u"sale-2"_s, u"branch-main"_s, 500, 0, u"credit"_s, u"customer-1"_s));
    ASSERT_TRUE(first && second && third);

    restart();
    EXPECT_EQ(test::storedJournal(*container), QList<JournalEntry>({*third, *second, *first}));

    // The newest row breaks: it is skipped and left as it is, and its number stays taken.
    execInStore(u"UPDATE journal_entries SET data = 'broken' WHERE id = 'journal-sale-sale-2'"_s);
    // Read after the damage, so the last check of this test shows that neither loading nor a new
    // post rewrote the row.
    const auto broken = storedRow(u"journal_entries"_s, u"journal-sale-sale-2"_s);
    restart();
    EXPECT_EQ(test::storedJournal(*container), QList<JournalEntry>({*second, *first}));
    const auto next =
        journal().recordSale(postedSale(u"sale-3"_s, u"branch-main"_s, 100, 100, u"cash"_s));
    ASSERT_TRUE(next);
    // Only 0001 and 0002 can still be read, so going by the readable entries would hand out 0003 a
    // second time.
    EXPECT_EQ(next->number, u"JRN-20260419-0004"_s);
    EXPECT_EQ(storedRow(u"journal_entries"_s, u"journal-sale-sale-2"_s), broken);
}

TEST_F(Journal, APartPaidSaleBalancesAtTheStoreCurrencyDecimals) {
    StoreSettings settings;
    settings.currency = u"USD"_s;
    // Saved before posting, because the entry is rounded and checked at the decimals of the store
    // currency.
    ASSERT_TRUE(read(storeSettingsProvider).save(settings));

    const auto entry = journal().recordSale(
        postedSale(u"sale-1"_s, u"branch-main"_s, 10.10, 2.05, u"cash"_s, u"customer-4"_s));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->lines[0].debit, 2.05);
    EXPECT_EQ(entry->lines[1].accountId, u"acc-customer-wholesale"_s);
    EXPECT_EQ(entry->lines[1].debit, 8.05);
    EXPECT_EQ(entry->lines[2].credit, 10.10);
    // Paying 100 against 99.99 is off by one cent, which counts at two decimals, so nothing is
    // posted.
    EXPECT_FALSE(
        journal().recordSale(postedSale(u"sale-2"_s, u"branch-main"_s, 99.99, 100, u"cash"_s)));
}

TEST_F(Journal, PostingInsideTheCallersTransaction) {
    const Sale sale = postedSale(u"sale-1"_s, u"branch-main"_s, 5000, 5000, u"cash"_s);

    // The caller fails after posting: neither its row nor the entry is stored.
    std::optional<JournalEntry> rolledBack;
    EXPECT_THROW(db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        insertSaleRow(sql, sale.id);
        // writeSaleEntry is given no database handle, yet its rows must belong to the transaction
        // open here, or they would outlive the rollback.
        rolledBack = journal().writeSaleEntry(sale);
        throw std::runtime_error("the sale fails after its entry");
    }),
                 std::runtime_error);
    // An entry was returned before the throw, so the empty tables below come from the rollback and
    // not from a refused post.
    ASSERT_TRUE(rolledBack);
    EXPECT_TRUE(test::storedJournal(*container).isEmpty());
    EXPECT_EQ(rowCount(u"journal_entries"_s), 0);
    EXPECT_EQ(rowCount(u"journal_lines"_s), 0);
    EXPECT_EQ(rowCount(u"sales"_s), 0);

    // Committed: stored with the caller's row; it joins the journal when the caller adds it.
    std::optional<JournalEntry> entry;
    ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        insertSaleRow(sql, sale.id);
        entry = journal().writeSaleEntry(sale);
    }));
    ASSERT_TRUE(entry);
    // A sale of 5000 paid in full has one debit and one credit line, each stored as its own row.
    EXPECT_EQ(rowCount(u"journal_lines"_s), entry->lines.size());
    EXPECT_EQ(test::storedJournal(*container), QList<JournalEntry>({*entry}));
    // Adding it tells the lists that read the journal to read it again.
    QSignalSpy changed(&journal(), &Controller::changed);
    // Called after the commit. Adding the entry inside the transaction would show listeners an
    // entry that a rollback could still take away.
    journal().addWrittenEntry(*entry);
    EXPECT_EQ(changed.count(), 1);
    // The rolled-back post used up its number: a gap is accepted, but a number once handed to a
    // caller does not come back on another entry.
    EXPECT_NE(entry->number, rolledBack->number);

    // An unbalanced entry writes nothing and the caller goes on.
    ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        insertSaleRow(sql, u"sale-2"_s);
        // A refused entry comes back empty rather than as an exception, so the transaction still
        // commits and the sale-2 row stays.
        EXPECT_FALSE(journal().writeSaleEntry(
            postedSale(u"sale-2"_s, u"branch-main"_s, 1000, 2000, u"cash"_s)));
    }));
    EXPECT_EQ(rowCount(u"journal_entries"_s), 1);

    // Posting the same sale again replaces nothing: the caller's transaction fails whole.
    EXPECT_THROW(db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        insertSaleRow(sql, u"sale-3"_s);
        // The entry id is built from the sale id, so a second post of sale-1 clashes with the
        // stored row.
        journal().writeSaleEntry(sale);
    }),
                 DatabaseError);
    // These are sale-1 and sale-2; the sale-3 row went away with the failed post.
    EXPECT_EQ(rowCount(u"sales"_s), 2);

    restart();
    EXPECT_EQ(test::storedJournal(*container), QList<JournalEntry>({*entry}));
}

TEST_F(Journal, MovementFiltersCombine) {
    test::listShopBranches(*container);
    ASSERT_TRUE(
        journal().recordSale(postedSale(u"sale-1"_s, u"branch-main"_s, 1000, 1000, u"cash"_s)));
    Sale mansour = postedSale(u"sale-2"_s, u"branch-mansour"_s, 2000, 0, u"credit"_s);
    mansour.createdAt = localTime(2026, 4, 20, 8);
    ASSERT_TRUE(journal().recordSale(mansour));
    ASSERT_TRUE(journal().recordPurchase(postedPurchase(u"purchase-1"_s, u"supplier-3"_s, 300)));

    JournalEntryFiltersController& filters = read(journalEntryFiltersProvider);
    // Starts at the first page with a limit far above the few entries posted here, so one page is
    // the whole list.
    const auto listed = [&] {
        return numbersOf(read(filteredJournalEntriesProvider).page(std::nullopt, 100).entries);
    };
    EXPECT_EQ(listed(), QStringList({u"JRN-20260419-0003"_s, u"JRN-20260420-0002"_s,
                                     u"JRN-20260419-0001"_s}));

    // The query is trimmed and matched without regard to letter case, so it fits all three
    // numbers; the kind then drops the purchase.
    filters.setSearchQuery(u"  jrn-2026 "_s);
    filters.setReferenceType(JournalReferenceType::sale);
    filters.setAccount(u"acc-sales"_s);
    EXPECT_EQ(listed(), QStringList({u"JRN-20260420-0002"_s, u"JRN-20260419-0001"_s}));
    filters.setSearchQuery(u"قيد بيع sal-20260419-SALE-2"_s);
    EXPECT_EQ(listed(), QStringList({u"JRN-20260420-0002"_s}));
    filters.setSearchQuery(QString());
    // An entry passes when one of its lines uses the account. Nothing was paid on sale-2, so its
    // 2000 sits on acc-customers, while sale-1 was paid in full and has no such line.
    filters.setAccount(u"acc-customers"_s);
    EXPECT_EQ(listed(), QStringList({u"JRN-20260420-0002"_s}));
    filters.setAccount(std::nullopt);
    filters.setReferenceType(std::nullopt);
    filters.setBranch(u"branch-main"_s);
    EXPECT_EQ(listed(), QStringList({u"JRN-20260419-0003"_s, u"JRN-20260419-0001"_s}));
    filters.setBranch(std::nullopt);

    // A day replaces the day; none does not remove it.
    filters.setDate(QDate(2026, 4, 20));
    EXPECT_EQ(listed(), QStringList({u"JRN-20260420-0002"_s}));
    filters.setDate(std::nullopt);
    EXPECT_EQ(filters.state().date, QDate(2026, 4, 20));
    filters.setDate(QDate(2026, 4, 19));
    EXPECT_EQ(listed(), QStringList({u"JRN-20260419-0003"_s, u"JRN-20260419-0001"_s}));

    // The list follows new entries.
    ASSERT_TRUE(journal().recordSale(postedSale(u"sale-3"_s, u"branch-main"_s, 10, 10, u"cash"_s)));
    // The day filter is still 19 April and the new sale carries that day, so it heads the list.
    EXPECT_EQ(listed().first(), u"JRN-20260419-0004"_s);
}

// The first page read with its summary equals the page and the summary read apart, whether the
// page holds every passing entry, ends on the last one or stops before it.
TEST_F(Journal, TheFirstPageAndItsSummaryAgreeWithTheFilter) {
    test::listShopBranches(*container);
    // Halves and quarters are exact in a double, so the sums can be compared for equality. The
    // sales make 7350.75, and the purchase of 700 brings that to 8050.75.
    const double totals[] = {1000, 2000.5, 300.25, 4000, 50};
    for (int i = 0; i < 5; ++i) {
        // Odd indexes go to mansour: 2000.5 and 4000 make the 6000.5 of the branch case.
        ASSERT_TRUE(journal().recordSale(
            postedSale(u"sale-%1"_s.arg(i + 1), i % 2 ? u"branch-mansour"_s : u"branch-main"_s,
                       totals[i], totals[i], u"cash"_s)));
    }
    ASSERT_TRUE(journal().recordPurchase(postedPurchase(u"purchase-1"_s, u"supplier-3"_s, 700)));

    const struct {
        const char* name;
        std::function<void(JournalEntryFiltersController&)> set;
        int count;
        // Expected for the debit and the credit sum alike, since posting refuses an entry whose
        // sides differ.
        double total;
    } cases[] = {
        {"everything", [](auto&) {}, 6, 8050.75},
        {"a description in any letter case",
         [](auto& f) { f.setSearchQuery(u" SAL-20260419-SALE "_s); }, 5, 7350.75},
        {"a number", [](auto& f) { f.setSearchQuery(u"jrn-20260419-0006"_s); }, 1, 700},
        {"a line break never joins the number and the description",
         [](auto& f) { f.setSearchQuery(u"0006\nقيد"_s); }, 0, 0},
        {"a branch", [](auto& f) { f.setBranch(u"branch-mansour"_s); }, 2, 6000.5},
        {"a kind and a search",
         [](auto& f) {
             f.setReferenceType(JournalReferenceType::sale);
             f.setSearchQuery(u"sale-3"_s);
         },
         1, 300.25},
        {"a day and a search",
         [](auto& f) {
             f.setDate(QDate(2026, 4, 19));
             f.setSearchQuery(u"قيد شراء"_s);
         },
         1, 700},
        {"an account", [](auto& f) { f.setAccount(u"acc-purchases"_s); }, 1, 700},
        {"nothing", [](auto& f) { f.setSearchQuery(u"لا شيء"_s); }, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from fresh filters. Clearing them one by one would not do, since
        // setting no day leaves the previous day in place.
        container->invalidate(journalEntryFiltersProvider);
        c.set(read(journalEntryFiltersProvider));
        const FilteredJournalEntriesController& entries = read(filteredJournalEntriesProvider);
        const JournalEntriesSummary alone = entries.summary();
        EXPECT_EQ(alone, (JournalEntriesSummary{c.count, c.total, c.total}));
        // With six entries passing, 1 and 2 stop before the end, 6 ends on the last entry and 10
        // leaves room.
        for (const int limit : {1, 2, 6, 10}) {
            SCOPED_TRACE(limit);
            const JournalEntriesListing listing = entries.listing(limit);
            const JournalEntriesPage page = entries.page(std::nullopt, limit);
            EXPECT_EQ(numbersOf(listing.page.entries), numbersOf(page.entries));
            EXPECT_EQ(listing.page.entries.size(), std::min(c.count, limit));
            // A next page only when more entries pass.
            EXPECT_EQ(page.next.has_value(), c.count > limit);
            EXPECT_EQ(listing.page.next, page.next);
            // The summary covers what passes the filter, not what the page holds: at a limit of 1
            // the first case still gives 6 entries and 8050.75.
            EXPECT_EQ(listing.summary, alone);
        }
    }
}

}  // namespace
}  // namespace dovrel
