/*
 * Checks how a purchase draft is edited and what saving it does to stock, supplier balance,
 * journal, stock movements and audit entries. The first two tests call the draft rules directly on
 * values and need no store. The others share a fixture: they edit the current draft through
 * purchases(), call saveCurrentPurchase(), then read the result back from the store, the page
 * listing and the state. Row counts or balances taken before a save are compared with those after
 * it, so the snapshot has to come after the draft edits and before the save.
 */
#include "features/accounts/application/journal_listing.h"
#include "features/purchases/domain/purchase_draft.h"
#include "features/sync/data/unconfirmed_customers.h"
#include "features/purchases/purchases_fixture.h"

#include <cmath>
#include <limits>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The time and number are fixed, so the tests on plain values don't depend on the clock. The draft
// rules return the changed purchase, so a caller has to keep the result.
Purchase blankDraft() {
    return PurchaseDraft::empty(localTime(2026, 4, 19, 10), 1, {}, u"branch-main"_s);
}

TEST(PurchaseDraftRules, LinesMergeClampAndKeepTheTotalInStep) {
    Product tea = item(u"p-tea"_s, u"شاي"_s);
    tea.cost = 750;
    Product sugar = item(u"p-sugar"_s, u"سكر"_s);
    sugar.cost = 1000;

    Purchase d = PurchaseDraft::withProduct(blankDraft(), tea);
    d = PurchaseDraft::withProduct(d, tea);
    // Two adds of the same product give one line with quantity 2. This stops the test before
    // items[0] is read if the list is empty or the adds made two lines.
    ASSERT_EQ(d.items.size(), 1);
    EXPECT_EQ(d.items[0].id, u"purchase-item-p-tea-0"_s);
    EXPECT_EQ(d.items[0].quantity, 2);
    // 2 × 750, with no separate save or recalculation call: each edit returns a purchase whose
    // total already fits its lines.
    EXPECT_EQ(d.total, 1500);
    EXPECT_EQ(d.subtotal, d.total);

    // An edited cost stays when the product is added again.
    d = PurchaseDraft::withUnitCost(d, d.items[0].id, 0);
    d = PurchaseDraft::withProduct(d, tea);
    EXPECT_EQ(d.items[0].quantity, 3);
    EXPECT_EQ(d.items[0].unitCost, 0);
    EXPECT_EQ(d.total, 0);

    // Each row edits a sugar line that starts at quantity 1 and cost 1000. Quantities below 1
    // become 1 and a negative cost becomes 0, while a cost that is not finite is ignored, so 1000
    // remains and the total is 2 × 1000 = 2000.
    const struct {
        const char* name;
        int quantity;
        double cost;
        int wantQuantity;
        double wantCost;
    } cases[] = {
        {"zero quantity", 0, 10, 1, 10},
        {"negative quantity", -4, 10, 1, 10},
        {"negative cost", 2, -5, 2, 0},
        {"not a number keeps the cost", 2, std::nan(""), 2, 1000},
        {"infinity keeps the cost", 2, std::numeric_limits<double>::infinity(), 2, 1000},
    };
    for (const auto& c : cases) {
        Purchase e = PurchaseDraft::withProduct(blankDraft(), sugar);
        e = PurchaseDraft::withQuantity(e, e.items[0].id, c.quantity);
        e = PurchaseDraft::withUnitCost(e, e.items[0].id, c.cost);
        EXPECT_EQ(e.items[0].quantity, c.wantQuantity) << c.name;
        EXPECT_EQ(e.items[0].unitCost, c.wantCost) << c.name;
        EXPECT_EQ(e.total, c.wantQuantity * c.wantCost) << c.name;
    }

    // A line added after a removal takes the count of lines before it, with its own product id.
    Purchase r = PurchaseDraft::withProduct(PurchaseDraft::withProduct(blankDraft(), tea), sugar);
    r = PurchaseDraft::withoutLine(r, u"purchase-item-p-tea-0"_s);
    r = PurchaseDraft::withProduct(r, item(u"p-rice"_s, u"رز"_s));
    EXPECT_EQ(r.items[1].id, u"purchase-item-p-rice-1"_s);
    // Both ids are read from r while it still holds two lines, since r is assigned only after the
    // nested calls return.
    r = PurchaseDraft::withoutLine(PurchaseDraft::withoutLine(r, r.items[0].id), r.items[1].id);
    EXPECT_TRUE(r.items.isEmpty());
    EXPECT_EQ(r.total, 0);
}

// The search texts are in small letters, yet "fresh" finds "Fresh Milk", so the stored text is
// matched without regard to its capitals. An empty search lists the active product, and an
// inactive one stays out even when its name matches.
TEST(PurchaseDraftRules, ListedProductsAreActiveAndMatchAnyOfFourFieldsInSmallLetters) {
    Product p = item(u"p-7"_s, u"حليب"_s);
    p.barcode = u"abc123"_s;
    p.sku = u"milk-1l"_s;
    p.nameEn = u"Fresh Milk"_s;
    EXPECT_TRUE(PurchaseDraft::isListed(p, QString()));
    EXPECT_TRUE(PurchaseDraft::isListed(p, u"abc"_s));
    EXPECT_TRUE(PurchaseDraft::isListed(p, u"fresh"_s));
    EXPECT_TRUE(PurchaseDraft::isListed(p, u"milk-1"_s));
    EXPECT_TRUE(PurchaseDraft::isListed(p, u"حلي"_s));
    EXPECT_FALSE(PurchaseDraft::isListed(p, u"tea"_s));
    p.isActive = false;
    EXPECT_FALSE(PurchaseDraft::isListed(p, u"حلي"_s));
}

using PurchaseSave = PurchasesStoreTest;

TEST_F(PurchaseSave, TheFirstDraftTakesTheFirstSupplierTheSelectedBranchAndNumberOne) {
    EXPECT_EQ(draft().id, u"draft-purchase"_s);
    EXPECT_EQ(draft().number, u"PUR-"_s + today() + u"-0001"_s);
    EXPECT_EQ(draft().supplierId, nour.id);
    EXPECT_EQ(draft().supplierName, nour.name);
    EXPECT_EQ(draft().branchId, u"branch-main"_s);
    EXPECT_TRUE(draft().isDraft);
    // Clearing the supplier has no effect while one exists: the draft stays with nour. Only
    // choosing another supplier changes it.
    purchases().setSupplier(std::nullopt);
    EXPECT_EQ(draft().supplierId, nour.id);
    purchases().setSupplier(hadi);
    EXPECT_EQ(draft().supplierName, hadi.name);
}

TEST_F(PurchaseSave, APurchaseRaisesItsBranchChargesItsSupplierPostsAndMovesEachLine) {
    // The draft is begun on the main branch and follows Karada when it is selected.
    container->read(selectedBranchProvider).select(u"branch-main"_s);
    purchases().startNewPurchase();
    container->read(selectedBranchProvider).select(karada);
    purchases().addProduct(tea);
    purchases().addProduct(sugar);
    purchases().updateQuantity(draft().items[0].id, 5);
    purchases().updateUnitCost(draft().items[0].id, 800);
    purchases().updateUnitCost(draft().items[1].id, 1200);
    purchases().setSupplier(hadi);
    // Taken after the draft edits, so the differences checked below come from the save alone.
    const Footprint before = footprint();

    ASSERT_EQ(purchases().saveCurrentPurchase(), PurchaseSaveOutcome::saved);

    // Karada had no quantities: each starts from the product's stored stock.
    EXPECT_EQ(stockOf(tea.id, karada), 10 + 5);
    EXPECT_EQ(stockOf(sugar.id, karada), 4 + 1);
    EXPECT_EQ(stockOf(tea.id), 10);
    // 5 × 800 + 1 × 1200 = 5200, charged to the supplier chosen last and not to nour, with whom
    // the draft began.
    EXPECT_EQ(balanceOf(hadi.id), 5200);
    EXPECT_EQ(balanceOf(nour.id), 0);

    const PurchasePage page = purchases().page(std::nullopt, 10);
    ASSERT_EQ(page.purchases.size(), 1);
    const Purchase& saved = page.purchases.first();
    EXPECT_EQ(saved.id, u"purchase-1"_s);
    EXPECT_EQ(saved.number, u"PUR-"_s + today() + u"-0001"_s);
    EXPECT_FALSE(saved.isDraft);
    EXPECT_EQ(saved.branchId, karada);
    EXPECT_EQ(saved.total, 5200);
    EXPECT_EQ(saved.items.size(), 2);

    const Footprint after = footprint();
    EXPECT_EQ(after.purchases, before.purchases + 1);
    EXPECT_EQ(after.movements, before.movements + 2);
    EXPECT_EQ(after.journal, before.journal + 1);
    EXPECT_EQ(after.audit, before.audit + 1);
    // The row count alone would not show where the movements went; this ties both to the purchase
    // type and to Karada.
    EXPECT_EQ(
        storedRows(u"stock_movements"_s, u"type = 'purchase' AND branch_id = 'branch-karada'"_s),
        2);

    // The journal id is "journal-purchase-" followed by the id of the saved purchase, so the entry
    // can be found without a search.
    const std::optional<JournalEntry> stored =
        journalEntryById(*container, u"journal-purchase-purchase-1"_s);
    ASSERT_TRUE(stored);
    const JournalEntry& entry = *stored;
    EXPECT_EQ(entry.id, u"journal-purchase-purchase-1"_s);
    ASSERT_EQ(entry.lines.size(), 2);
    EXPECT_EQ(entry.lines[0].accountId, u"acc-purchases"_s);
    // The debit and the credit are both the purchase total, which keeps the entry balanced.
    EXPECT_EQ(entry.lines[0].debit, 5200);
    EXPECT_EQ(entry.lines[1].accountId, u"acc-supplier-company"_s);
    EXPECT_EQ(entry.lines[1].credit, 5200);

    // The next draft carries the next number and the branch selected now.
    EXPECT_EQ(draft().number, u"PUR-"_s + today() + u"-0002"_s);
    EXPECT_TRUE(draft().items.isEmpty());
    EXPECT_EQ(draft().branchId, karada);
    EXPECT_EQ(purchases().state().savedCount, 1);
    EXPECT_EQ(purchases().state().savedTotal, 5200);
}

TEST_F(PurchaseSave, SavesAreNumberedInTurnAndListedNewestFirstAcrossRestarts) {
    for (int i = 0; i < 3; ++i) {
        purchases().addProduct(tea);
        ASSERT_EQ(purchases().saveCurrentPurchase(), PurchaseSaveOutcome::saved);
    }
    EXPECT_EQ(draft().number, u"PUR-"_s + today() + u"-0004"_s);
    // A thrown-away draft gives up no number.
    purchases().startNewPurchase();
    EXPECT_EQ(draft().number, u"PUR-"_s + today() + u"-0004"_s);

    // Three purchases at two per page: the first page holds 3 and 2 and gives nextBelow, which is
    // passed back to get purchase 1. The last page gives no nextBelow, and that is how a caller
    // knows to stop.
    PurchasePage first = purchases().page(std::nullopt, 2);
    ASSERT_EQ(first.purchases.size(), 2);
    EXPECT_EQ(first.purchases[0].id, u"purchase-3"_s);
    EXPECT_EQ(first.purchases[1].id, u"purchase-2"_s);
    ASSERT_TRUE(first.nextBelow);
    PurchasePage rest = purchases().page(first.nextBelow, 2);
    ASSERT_EQ(rest.purchases.size(), 1);
    EXPECT_EQ(rest.purchases[0].number, u"PUR-"_s + today() + u"-0001"_s);
    EXPECT_FALSE(rest.nextBelow);

    // The draft in progress is there again after a restart, and numbers go on.
    purchases().addProduct(sugar);
    purchases().updateQuantity(draft().items[0].id, 7);
    // A copy taken before the restart, to compare with the draft loaded afterwards.
    const Purchase inProgress = draft();
    restart();
    EXPECT_EQ(draft(), inProgress);
    EXPECT_EQ(purchases().state().savedCount, 3);
    // Only the three saved purchases count here; the draft with seven sugars adds nothing until it
    // is saved.
    EXPECT_EQ(purchases().state().savedTotal, 3 * tea.cost);
    ASSERT_EQ(purchases().saveCurrentPurchase(), PurchaseSaveOutcome::saved);
    EXPECT_EQ(purchases().page(std::nullopt, 1).purchases[0].id, u"purchase-4"_s);
    // Saving leaves exactly one draft row, the one for the next purchase.
    EXPECT_EQ(storedRows(u"purchases"_s, u"is_draft = 1"_s), 1);
}

// A draft is empty both before any line is added and after its last line is removed. Either way
// the save writes nothing and the number stays unused, so it is still 0001.
TEST_F(PurchaseSave, AnEmptyDraftSavesNothing) {
    const Footprint before = footprint();
    EXPECT_EQ(purchases().saveCurrentPurchase(), PurchaseSaveOutcome::empty);
    purchases().addProduct(tea);
    purchases().removeItem(draft().items[0].id);
    EXPECT_EQ(draft().total, 0);
    EXPECT_EQ(purchases().saveCurrentPurchase(), PurchaseSaveOutcome::empty);
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(draft().number, u"PUR-"_s + today() + u"-0001"_s);
}

TEST_F(PurchaseSave, WithoutSuppliersNoBalanceMovesAndTheGeneralSuppliersAccountIsCredited) {
    // No supplier existed when the draft was made.
    execInStore(u"DELETE FROM customers"_s);
    restart();
    ASSERT_FALSE(draft().supplierId);
    EXPECT_EQ(draft().supplierName, QString());
    purchases().addProduct(tea);
    ASSERT_EQ(purchases().saveCurrentPurchase(), PurchaseSaveOutcome::saved);
    const std::optional<JournalEntry> entry =
        journalEntryById(*container, u"journal-purchase-purchase-1"_s);
    ASSERT_TRUE(entry);
    // With a supplier the credit goes to acc-supplier-company; without one it goes to this
    // account, and the stock still rises from 10 to 11.
    EXPECT_EQ(entry->lines[1].accountId, u"acc-suppliers"_s);
    EXPECT_EQ(stockOf(tea.id), 11);
}

TEST_F(PurchaseSave, AFailureAtAnyStepLeavesThePurchaseWhollyAbsentAndTheDraftReady) {
    // Refusing one table at a time makes the save fail at a different write in each round. The
    // rounds share one store and each ends with a successful save, so every expectation is
    // relative to values read in that round.
    for (const QString& table : {u"branch_stock"_s, u"customers"_s, u"purchases"_s,
                                u"stock_movements"_s, u"journal_entries"_s, u"audit_entries"_s}) {
        SCOPED_TRACE(table.toStdString());
        purchases().startNewPurchase();
        purchases().addProduct(tea);
        purchases().addProduct(sugar);
        const Purchase before = draft();
        const Footprint stored = footprint();
        const int teaStock = stockOf(tea.id);
        const double balance = balanceOf(nour.id);
        const std::int64_t savedCount = purchases().state().savedCount;

        refuseWritesTo(table);
        EXPECT_EQ(purchases().saveCurrentPurchase(), PurchaseSaveOutcome::notStored);
        // Writes are allowed again before the checks, because the retry below has to succeed on
        // the same table.
        allowWritesTo(table);

        EXPECT_EQ(footprint(), stored);
        EXPECT_EQ(stockOf(tea.id), teaStock);
        EXPECT_EQ(balanceOf(nour.id), balance);
        // The draft keeps its lines and number after the failure, so the user can simply save
        // again.
        EXPECT_EQ(draft(), before);
        EXPECT_EQ(purchases().state().savedCount, savedCount);

        // The same draft saves under its own number once the store takes writes again.
        ASSERT_EQ(purchases().saveCurrentPurchase(), PurchaseSaveOutcome::saved);
        EXPECT_EQ(purchases().page(std::nullopt, 1).purchases[0].number, before.number);
        EXPECT_EQ(stockOf(tea.id), teaStock + 1);
        EXPECT_EQ(balanceOf(nour.id), balance + before.total);
    }
}

TEST_F(PurchaseSave, ADownloadFromTheServerKeepsTheBalanceAPurchaseGaveItsSupplier) {
    purchases().setSupplier(hadi);
    purchases().addProduct(tea);
    ASSERT_EQ(purchases().saveCurrentPurchase(), PurchaseSaveOutcome::saved);
    QList<Customer> server = customers().state().customers;
    // The server's copy does not know of the purchase, so taking it as it stands would wipe out
    // the amount charged to hadi.
    for (Customer& c : server) c.balance = 0;
    server[0].balance = 700;  // the server moved nour's balance: it stays the server's
    // The ids read from the store name the customers whose local balance must survive. Hadi keeps
    // the cost of one tea, while nour, whom the purchase did not touch, takes the server's 700.
    customers().replaceFromServer(server, unconfirmedCustomerIds(*db));
    EXPECT_EQ(balanceOf(hadi.id), tea.cost);
    EXPECT_EQ(balanceOf(server[0].id), 700);
}

}  // namespace
}  // namespace dovrel::test
