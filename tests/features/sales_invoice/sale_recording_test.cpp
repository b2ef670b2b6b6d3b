/*
 * Covers the moment a draft becomes a sale, when stock, customer balance, movements, journal,
 * shift, audit log and sync queue must all change together or not at all. Most tests build a draft
 * through sales(), call saveCurrentSaleAndReturn and then compare the books, both as the running
 * program holds them and as rows in the store. A refusal returns no sale and leaves its reason in
 * lastRecordingProblem. For those cases footprint() is taken before the attempt and
 * expectUnchanged() after it. Restarts check that what was recorded can be read back.
 */
#include "features/accounts/domain/account_ids.h"
#include "support/listed_branches.h"
#include "support/stored_history.h"
#include "features/pos/application/pos_providers.h"
#include "features/sync/data/offline_sales_queue.h"
#include "sales_store_fixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

class SaleRecording : public test::SalesStoreTest {
protected:
    // What recording may change, outside the sales list.
    struct Footprint {
        // The books are held by value, so a footprint keeps its figures while the program goes on
        // changing.
        BranchStockState stock;
        QList<Customer> customers;
        QList<StockMovement> movements;
        QList<JournalEntry> journal;
        std::optional<WorkShift> shift;
        QList<AuditLogEntry> audit;
        QList<std::int64_t> storedRowCounts;  // sales, movements, journal, queue
        // Empty when the store has no quantity for tea on that branch, which is different from a
        // quantity of 0.
        std::optional<std::int64_t> storedTea;
    };
    // Calls settle() before reading anything, so that the held state and the row counts are taken
    // at the same point. The values are matched to the fields by position: a field added to
    // Footprint needs its value at the same place here.
    Footprint footprint() {
        settle();
        return Footprint{inventory().state(),
                         customers().state().customers,
                         movements().stored(),
                         test::storedJournal(*container),
                         activeShift(),
                         auditLog().stored(),
                         {storedRows("sales"), storedRows("stock_movements"),
                          storedRows("journal_entries"), storedRows("offline_sales_queue")},
                         storedQuantity(tea.id)};
    }
    // Takes a second footprint and compares book by book, so a failure names the book that moved.
    // Row counts are compared as well, because a row left behind in the store would not show in
    // the state held in memory.
    void expectUnchanged(const Footprint& before) {
        const Footprint now = footprint();
        EXPECT_TRUE(now.stock == before.stock) << "stock";
        // A customers list read again from the store comes in the store's order.
        const auto byId = [](QList<Customer> list) {
            // The list is passed by value, so sorting it leaves both footprints as they were.
            std::sort(list.begin(), list.end(),
                      [](const Customer& a, const Customer& b) { return a.id < b.id; });
            return list;
        };
        EXPECT_TRUE(byId(now.customers) == byId(before.customers)) << "customers";
        EXPECT_TRUE(now.movements == before.movements) << "movements";
        EXPECT_TRUE(now.journal == before.journal) << "journal";
        EXPECT_TRUE(now.shift == before.shift) << "shift";
        EXPECT_TRUE(now.audit == before.audit) << "audit";
        EXPECT_EQ(now.storedRowCounts, before.storedRowCounts);
        EXPECT_EQ(now.storedTea, before.storedTea);
    }
};

// Follows one sale through every book. Tea gives 3 × 2500 − 500 = 7000, coffee 4000 and tax 1000,
// so 12000 has to turn up as the sale's total, the customer's balance, the journal's debit and the
// shift's credit sales. Nothing is paid, so cash sales stay at 0.
TEST_F(SaleRecording, ACreditSaleChangesEveryBookOnce) {
    test::listShopBranches(*container);
    openShift();
    sales().addProduct(tea);
    sales().addProduct(coffee);
    const QString teaLine = draft().items[0].id;
    sales().updateQuantity(teaLine, 3);
    sales().updateDiscount(teaLine, 500);
    sales().updateTax(1000);
    sales().setCustomer(ali);
    sales().setPaymentMethod(u"credit"_s, u"آجل"_s);
    const Sale made = draft();
    // Time passes between making and recording, so that the two moments can be told apart:
    // createdAt must be the later one, while the invoice number and the due date stay those of the
    // draft.
    env.clock().advance(std::chrono::minutes(3));

    const std::optional<Sale> sale = sales().saveCurrentSaleAndReturn();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sales().lastRecordingProblem(), SaleRecordingProblem::none);
    EXPECT_EQ(sale->id, u"sale-1"_s);
    EXPECT_FALSE(sale->isDraft);
    EXPECT_EQ(sale->invoiceNumber, made.invoiceNumber);
    EXPECT_EQ(sale->createdAt, env.clock().now());  // recorded now, numbered when made
    EXPECT_EQ(sale->branchId, u"branch-main"_s);
    EXPECT_EQ(sale->shiftId, activeShift()->id);
    EXPECT_EQ(sale->cashierUserId, u"user-1"_s);
    EXPECT_EQ(sale->total, 12000);  // 7500 − 500 + 4000 + 1000
    EXPECT_EQ(sale->paidAmount, 0);
    EXPECT_EQ(sale->dueDate, made.dueDate);

    EXPECT_EQ(stockOf(tea.id), 7);
    EXPECT_EQ(stockOf(coffee.id), 2);
    EXPECT_EQ(storedQuantity(tea.id), 7);
    // No quantity may appear for a branch that did not make the sale, not even a 0.
    EXPECT_FALSE(storedQuantity(tea.id, u"branch-karada"_s));
    EXPECT_EQ(balanceOf(ali.id), 12000);

    ASSERT_GE(movements().stored().size(), 2);
    // A movement's id is built from the sale's id and the line's id, which keeps the movements of
    // one sale apart. They are listed in the order of the lines.
    EXPECT_EQ(movements().stored()[0].id, u"movement-sale-sale-1-"_s + teaLine);
    EXPECT_EQ(movements().stored()[1].id, u"movement-sale-sale-1-sale-item-p-coffee-1"_s);
    EXPECT_EQ(movements().stored()[0].branchId, u"branch-main"_s);
    ASSERT_FALSE(test::storedJournal(*container).isEmpty());
    EXPECT_EQ(test::storedJournal(*container).first().id, u"journal-sale-sale-1"_s);
    EXPECT_EQ(test::storedJournal(*container).first().totalDebit, 12000);

    const WorkShift& shift = *activeShift();
    EXPECT_EQ(shift.totalSales, 12000);
    EXPECT_EQ(shift.cashSales, 0);
    EXPECT_EQ(shift.creditSales, 12000);
    EXPECT_EQ(shift.transactionsCount, 1);

    const AuditLogEntry audit = auditLog().stored().first();
    EXPECT_EQ(audit.action, AuditLogAction::recordSale);
    EXPECT_EQ(audit.module, u"sales"_s);
    EXPECT_EQ(audit.branchId, u"branch-main"_s);
    EXPECT_EQ(audit.entityId, u"sale-1"_s);
    EXPECT_EQ(audit.entityLabel, made.invoiceNumber);
    EXPECT_EQ(audit.description, u"تم حفظ فاتورة مبيعات وربطها بفترة العمل بدون خزنة."_s);
    EXPECT_EQ(audit.actor, u"سارة"_s);
    // A new sale has no earlier state, so only the after side is filled. ordered_json keeps its
    // keys in the order they were added and compares them in that order, so the order written here
    // counts.
    EXPECT_FALSE(audit.before);
    EXPECT_EQ(audit.after, (Json{{"invoice_number", made.invoiceNumber.toStdString()},
                                 {"total", 12000.0},
                                 {"paid_amount", 0.0},
                                 {"shift_id", shift.id.toStdString()}}));

    EXPECT_EQ(sales().storedSales(), QList<Sale>{*sale});
    // The sums the reports and summaries add up in SQL are the sale's own.
    std::optional<DbRow> figures;
    // The row is read straight from the table, since storedSales() would not show whether these
    // separate columns were filled. An empty figures means the sale has no row.
    db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        figures = sql.queryFirst(u"SELECT subtotal, discount, tax, total, paid_amount, "
                                 u"lines_gross, customer_name, payment_method_name, due_date "
                                 u"FROM sales WHERE id = 'sale-1'"_s);
    });
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->requiredNumber(u"subtotal"_s), sale->subtotal);
    EXPECT_EQ(figures->requiredNumber(u"discount"_s), sale->discount);
    EXPECT_EQ(figures->requiredNumber(u"tax"_s), sale->tax);
    EXPECT_EQ(figures->requiredNumber(u"total"_s), 12000);
    EXPECT_EQ(figures->requiredNumber(u"paid_amount"_s), 0);
    // The gross is 3 × 2500 + 4000 = 11500, before the discount of 500 and the tax of 1000.
    EXPECT_EQ(figures->requiredNumber(u"lines_gross"_s), 3 * tea.price + coffee.price);
    EXPECT_EQ(figures->optionalText(u"customer_name"_s), ali.name);
    EXPECT_EQ(figures->optionalText(u"payment_method_name"_s), u"آجل"_s);
    // Checks only that a due date is present on both sides, not that the stored text gives the
    // same moment.
    EXPECT_EQ(figures->optionalText(u"due_date"_s).has_value(), sale->dueDate.has_value());
    EXPECT_TRUE(draft().items.isEmpty());
    EXPECT_EQ(draft().invoiceNumber, u"SAL-20260419-0002"_s);
    // Choosing another branch afterwards leaves the sale, and its stock, where it was made.
    container->read(selectedBranchProvider).select(u"branch-karada"_s);
    // The new, still empty draft follows the branch selection; the recorded sale must not.
    EXPECT_EQ(draft().branchId, u"branch-karada"_s);
    EXPECT_EQ(sales().storedSales(), QList<Sale>{*sale});
    EXPECT_EQ(stockOf(tea.id), 7);
    settle();
    EXPECT_EQ(storedRows("offline_sales_queue"), 1);  // queued with offline mode off too

    // Everything it wrote is there after a restart.
    restart();
    EXPECT_EQ(sales().storedSales(), QList<Sale>{*sale});
    EXPECT_EQ(stockOf(tea.id), 7);
    EXPECT_EQ(balanceOf(ali.id), 12000);
    EXPECT_EQ(activeShift()->totalSales, 12000);
    EXPECT_EQ(test::storedJournal(*container).first().id, u"journal-sale-sale-1"_s);
    EXPECT_EQ(auditLog().stored().first().entityId, u"sale-1"_s);
    EXPECT_EQ(movements().stored().first().id, u"movement-sale-sale-1-"_s + teaLine);
}

// A draft is recorded on the branch selected when it is saved, not the one it began on, and its
// lines are held against that branch's stock.
TEST_F(SaleRecording, ADraftGoesToTheBranchSelectedWhileItWasOpen) {
    test::listShopBranches(*container);
    openShift();
    // Tea is short on this branch only. The main branch has 10, so checking the two teas against
    // the branch the draft began on would wrongly let the sale through.
    inventory().setStock(u"branch-karada"_s, tea.id, 0);
    sales().addProduct(tea);
    sales().addProduct(tea);
    ASSERT_EQ(draft().branchId, u"branch-main"_s);

    container->read(selectedBranchProvider).select(u"branch-karada"_s);
    EXPECT_EQ(draft().branchId, u"branch-karada"_s);
    EXPECT_EQ(draft().items.size(), 1);
    const Footprint before = footprint();
    EXPECT_FALSE(sales().saveCurrentSaleAndReturn());
    EXPECT_EQ(sales().lastRecordingProblem(), SaleRecordingProblem::beyondStock);
    EXPECT_EQ(sales().lastShortProductName(), tea.nameAr);
    expectUnchanged(before);

    // The refused draft is still open with its two teas, so raising the stock is enough to record
    // it: 5 − 2 = 3 here, and the main branch keeps its 10.
    inventory().setStock(u"branch-karada"_s, tea.id, 5);
    const std::optional<Sale> sale = sales().saveCurrentSaleAndReturn();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->branchId, u"branch-karada"_s);
    EXPECT_EQ(stockOf(tea.id, u"branch-karada"_s), 3);
    EXPECT_EQ(stockOf(tea.id), 10);
    ASSERT_FALSE(movements().stored().isEmpty());
    EXPECT_EQ(movements().stored().first().branchId, u"branch-karada"_s);
    EXPECT_EQ(auditLog().stored().first().branchId, u"branch-karada"_s);
}

// A fraction the currency cannot hold would post an entry whose sides differ,
// and charge the customer something other than the entry posts.
TEST_F(SaleRecording, AmountsAreRoundedOnceToTheCurrencysDigitsSoTheBooksAgree) {
    struct Case {
        const char* currency;
        double price;
        double paid;
        double total;
        double rest;
    };
    // The three currencies keep 0, 2 and 3 decimals. In dinars 1150.5 becomes 1151, and after 1000
    // paid the rest is 151. That rest is taken from the rounded total, not from 150.5. In the last
    // row the fourth decimal is dropped, leaving 2 − 0.5 = 1.5.
    const Case cases[] = {
        {"IQD", 1150.5, 1000, 1151, 151},
        {"USD", 10.005, 4, 10.01, 6.01},
        {"KWD", 2.0004, 0.5, 2, 1.5},
    };
    openShift();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        useCurrency(c.currency);
        sales().addProduct(tea);
        sales().updateUnitPrice(draft().items[0].id, c.price);
        sales().setCustomer(ali);
        // The method comes before the paid amount, because choosing credit sets the paid amount
        // back to 0.
        sales().setPaymentMethod(u"credit"_s, u"آجل"_s);
        sales().updatePaidAmount(c.paid);
        // The customer is the same in each round and the balance keeps growing, so the check is on
        // the difference this sale makes.
        const double balanceBefore = balanceOf(ali.id);

        const std::optional<Sale> sale = sales().saveCurrentSaleAndReturn();
        ASSERT_TRUE(sale);
        EXPECT_EQ(sale->total, c.total);
        EXPECT_EQ(sale->paidAmount, c.paid);
        const JournalEntry entry = test::storedJournal(*container).first();
        EXPECT_EQ(entry.totalDebit, entry.totalCredit);
        EXPECT_EQ(entry.totalCredit, c.total);
        const auto receivable = std::find_if(
            entry.lines.cbegin(), entry.lines.cend(),
            [](const JournalEntryLine& l) { return l.accountId == AccountIds::customers; });
        // Without a receivable line the iterator must not be read below, so the test stops here.
        ASSERT_NE(receivable, entry.lines.cend());
        EXPECT_EQ(receivable->debit, c.rest);
        EXPECT_EQ(balanceOf(ali.id), balanceBefore + receivable->debit);
        EXPECT_EQ(sales().storedSales().first().total, c.total);
    }
}

TEST_F(SaleRecording, OnlyTheUnpaidRestOfANamedCustomerIsCharged) {
    openShift();
    struct Case {
        const char* name;
        std::function<void(SalesController&)> setUp;
        double charged;
        double shiftCash;
    };
    // Tea costs 2500, so 1000 paid leaves 1500 to charge and 400 leaves 2100. The payment method
    // alone does not decide this: a cash sale paid in part is charged as well. The shift's cash
    // grows by what was paid, whatever the method.
    const Case cases[] = {
        {"cash paid in full", [](auto&) {}, 0, 2500},
        {"cash paid in part", [](auto& s) { s.updatePaidAmount(1000); }, 1500, 1000},
        {"credit", [](auto& s) { s.setPaymentMethod(u"credit"_s, u"آجل"_s); }, 2500, 0},
        {"credit with a down payment",
         [](auto& s) {
             s.setPaymentMethod(u"credit"_s, u"آجل"_s);
             s.updatePaidAmount(400);
         },
         2100, 400},
    };
    // Four cases run for a customer and again for the cash customer, eight sales of one tea each.
    // The stock of 10 leaves room for one more case; a second would run into the stock limit.
    for (const bool named : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (named ? " for a customer" : " for cash"));
            const double balance = balanceOf(ali.id);
            const double cashBefore = activeShift()->cashSales;
            sales().addProduct(tea);
            if (named) sales().setCustomer(ali);
            c.setUp(sales());
            ASSERT_TRUE(sales().saveCurrentSaleAndReturn());
            // Without a named customer the rest is charged to nobody: ali's balance stands still,
            // and the cash customer's is still 0 at the end.
            EXPECT_EQ(balanceOf(ali.id) - balance, named ? c.charged : 0);
            EXPECT_EQ(activeShift()->cashSales - cashBefore, c.shiftCash);
        }
    }
    EXPECT_EQ(balanceOf(u"cash-customer"_s), 0);
}

TEST_F(SaleRecording, EverySaleIsQueuedWithItWhetherOfflineModeIsOnOrOff) {
    openShift();
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        env.clock().advance(std::chrono::seconds(1));  // the newer job comes first
        container->read(offlineModeProvider).set(offline);
        sales().addProduct(tea);
        const std::optional<Sale> sale = sales().saveCurrentSaleAndReturn();
        ASSERT_TRUE(sale);
        // The queue is looked at only after settle(), as are the stored rows.
        settle();
        const QList<OfflineSyncJob>& jobs = container->read(offlineSyncQueueProvider).state();
        ASSERT_FALSE(jobs.isEmpty());
        EXPECT_EQ(jobs.first().id, u"queue-sale-"_s + sale->id);
        EXPECT_EQ(jobs.first().referenceId, sale->id);
        EXPECT_EQ(jobs.first().documentNumber, sale->invoiceNumber);
        // A sale made online waits as pending too, so the queue does not depend on the mode.
        EXPECT_EQ(jobs.first().status, SyncQueueStatus::pending);
    }
    EXPECT_EQ(storedRows("offline_sales_queue"), 2);
}

TEST_F(SaleRecording, ARefusedRecordingChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        SaleRecordingProblem problem;
    };
    // The order of the rows matters. The first opens a shift and the second needs it closed, which
    // the loop sees to before each setup.
    const Case cases[] = {
        {"no lines", [this] { openShift(); }, SaleRecordingProblem::noLines},
        {"no open shift", [this] { sales().addProduct(tea); }, SaleRecordingProblem::noOpenShift},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (activeShift()) {
            ASSERT_TRUE(shifts().closeShift(std::nullopt, 0));
        }
        sales().startNewInvoice();
        c.setUp();
        const Footprint before = footprint();
        // The controller's state is compared besides the books, because a refusal must also keep
        // the open draft with its lines and its invoice number.
        const SalesState state = sales().state();
        EXPECT_FALSE(sales().saveCurrentSaleAndReturn());
        EXPECT_EQ(sales().lastRecordingProblem(), c.problem);
        EXPECT_EQ(sales().state(), state);
        expectUnchanged(before);
    }
}

TEST_F(SaleRecording, SellingBeyondStockNeedsTheSwitchAndThePermission) {
    for (const test::OversellCase& c : test::oversellCases) {
        SCOPED_TRACE(std::string(c.user) + (c.switchOn ? " with the switch" : ""));
        restart();
        actAs(c);
        // An open shift survives a restart, so one is opened only when none is there.
        if (!activeShift()) openShift();
        sales().startNewInvoice();
        sales().addProduct(coffee);
        // Asking for two more than there is makes the expected result plain: from a stock of 3 the
        // sale takes 5 and leaves −2.
        sales().updateQuantity(draft().items.first().id, stockOf(coffee.id) + 2);
        const Footprint before = footprint();
        const int stock = stockOf(coffee.id);
        const std::optional<Sale> sale = sales().saveCurrentSaleAndReturn();
        EXPECT_EQ(sale.has_value(), c.allowed);
        if (c.allowed) {
            EXPECT_EQ(stockOf(coffee.id), -2);
        } else {
            EXPECT_EQ(sales().lastRecordingProblem(), SaleRecordingProblem::beyondStock);
            expectUnchanged(before);
            EXPECT_EQ(stockOf(coffee.id), stock);
        }
    }
}

TEST_F(SaleRecording, ASaleTakesFromAStockPastThirtyTwoBits) {
    test::listShopBranches(*container);
    openShift();
    // Cut to 32 bits, 5000000000 would read 705032704. The sale would still go through but leave a
    // wrong quantity, so the exact remainder is checked below.
    inventory().setStock(u"branch-main"_s, tea.id, 5000000000);
    // No quantity on the sale's branch: the stored stock stands in. Cut to 32 bits it would
    // read 0 and the sale would be refused as beyond stock.
    const Product big = test::catalogProduct(u"p-big"_s, u"كثير"_s, 1000, 4294967296);
    catalog().createProduct(big, u"branch-karada"_s);
    // Makes sure the big product really has no quantity on the main branch, or the fallback to the
    // stock on the product would not be tested. The sale then writes the first one, 4294967296 −
    // 1.
    ASSERT_FALSE(storedQuantity(big.id));
    sales().addProduct(tea);
    sales().addProduct(big);
    ASSERT_TRUE(sales().saveCurrentSaleAndReturn());
    EXPECT_EQ(stockOf(tea.id), 4999999999);
    EXPECT_EQ(storedQuantity(tea.id), 4999999999);
    EXPECT_EQ(stockOf(big.id), 4294967295);
    EXPECT_EQ(storedQuantity(big.id), 4294967295);

    restart();
    EXPECT_EQ(stockOf(tea.id), 4999999999);
    EXPECT_EQ(stockOf(big.id), 4294967295);
}

TEST_F(SaleRecording, AFailureOnTheWayLeavesNothingRecordedAnywhere) {
    openShift();
    container->read(offlineModeProvider).set(true);
    sales().addProduct(tea);
    sales().setCustomer(ali);
    sales().setPaymentMethod(u"credit"_s, u"آجل"_s);
    const Footprint before = footprint();
    const SalesState state = sales().state();

    // The audit entry is written after stock, balance, movements, journal and shift.
    execInStore(
        u"CREATE TRIGGER audit_write_fails BEFORE INSERT ON audit_entries "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"_s);
    // RAISE(ABORT) undoes only the failing insert and leaves an open transaction standing. The
    // earlier writes vanish only if the whole recording is one transaction that gets rolled back,
    // and the state in memory must not run ahead of it.
    EXPECT_FALSE(sales().saveCurrentSaleAndReturn());
    EXPECT_EQ(sales().lastRecordingProblem(), SaleRecordingProblem::notStored);
    EXPECT_EQ(sales().state(), state);
    expectUnchanged(before);
    EXPECT_EQ(balanceOf(ali.id), 0);
    EXPECT_EQ(stockOf(tea.id), 10);

    // The same draft records once the store takes writes again.
    execInStore(u"DROP TRIGGER audit_write_fails"_s);
    // The retry keeps the invoice number of the failed attempt, and the counts of 1 below show
    // that the attempt left no rows behind to be doubled.
    const std::optional<Sale> sale = sales().saveCurrentSaleAndReturn();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->invoiceNumber, state.draft.invoiceNumber);
    EXPECT_EQ(balanceOf(ali.id), 2500);
    EXPECT_EQ(stockOf(tea.id), 9);
    EXPECT_EQ(storedRows("sales"), 1);
    EXPECT_EQ(storedRows("journal_entries"), 1);
    EXPECT_EQ(storedRows("offline_sales_queue"), 1);
    EXPECT_EQ(activeShift()->transactionsCount, 1);
}

TEST_F(SaleRecording, SaleIdsNeverRepeatAcrossRuns) {
    openShift();
    for (int i = 0; i < 2; ++i) {
        sales().addProduct(tea);
        ASSERT_TRUE(sales().saveCurrentSaleAndReturn());
    }
    // A sale of an earlier run that only the offline queue remembers.
    OfflineSyncJob job;
    // The job goes straight into the database before the restart, so that the new run finds it
    // when it looks for the highest sale number in use. From 7 the next is sale-8, although the
    // list ends at sale-2.
    job.id = u"queue-sale-sale-7"_s;
    job.referenceId = u"sale-7"_s;
    job.documentNumber = u"SAL-20260418-0007"_s;
    job.createdAt = job.updatedAt = localTime(2026, 4, 18, 20);
    upsertJob(*db, job);

    restart();
    sales().addProduct(tea);
    const std::optional<Sale> sale = sales().saveCurrentSaleAndReturn();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->id, u"sale-8"_s);
    QStringList ids;
    for (const Sale& s : sales().storedSales()) ids << s.id;
    EXPECT_EQ(ids, (QStringList{u"sale-8"_s, u"sale-2"_s, u"sale-1"_s}));
    // Invoice numbers go by the list, not by the ids: three sales are stored, so the next one ends
    // in 0004.
    EXPECT_EQ(draft().invoiceNumber, u"SAL-20260419-0004"_s);
}

TEST_F(SaleRecording, TheCounterRecordsTheTotalItsFooterShows) {
    openShift();
    for (int i = 0; i < 6; ++i) {
        // The prices run from 1000 to 1005, one of each, which adds up to 6 × 1000 + 15 = 6015.
        Product p = test::catalogProduct(u"p-%1"_s.arg(i), u"صنف"_s, 1000 + i, 5);
        catalog().createProduct(p, u"branch-main"_s);
        ASSERT_TRUE(pos().addProduct(p));
    }
    const PosState counter = pos().state();
    sales().addProduct(coffee);  // a half-finished invoice is dropped by the checkout
    sales().createDraftFromPos(counter.cartItems, counter.customerLabel, counter.orderType);
    const std::optional<Sale> sale = sales().saveCurrentSaleAndReturn();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->total, counter.total());
    EXPECT_EQ(sale->total, 6015);
    EXPECT_EQ(sale->items.size(), 6);
    // The coffee stays at 3 because its line was gone from the draft before anything was recorded.
    EXPECT_EQ(stockOf(coffee.id), 3);
}

}  // namespace
}  // namespace dovrel
