/*
 * Checks that balances, stock and shift totals are saved from the figure in the store, even when
 * the caller still holds an older copy. The fixture logs in to a test server, bootstraps a shop of
 * one branch and then changes figures beneath the caller, by raw SQL or by a further pull. The
 * first test calls the saves directly with outdated values, the second keeps real dialogs open
 * across a download, and the third records sales while a shift is being closed. Cases within a
 * test share one store and run in their listed order, so a case can depend on what an earlier one
 * left behind.
 */
#include "features/sync/sync_fixture.h"

#include "core/database/sqlite_database.h"
#include "core/theme/app_theme.h"
#include "features/accounts/application/store_money_text.h"
#include "features/customers/application/customers_providers.h"
#include "features/customers/presentation/customer_dialog.h"
#include "features/customers/presentation/customers_screen.h"
#include "features/customers/presentation/customers_table_delegate.h"
#include "features/customers/presentation/customers_table_model.h"
#include "features/customers/presentation/debt_payment_dialog.h"
#include "features/pos/application/counter_checkout.h"
#include "features/pos/application/pos_providers.h"
#include "features/products/application/catalog_administration.h"
#include "features/products/application/products_providers.h"
#include "features/products/presentation/products_list_model.h"
#include "features/products/presentation/products_screen.h"
#include "features/products/presentation/stock_adjust_dialog.h"
#include "features/quick_actions/application/quick_action_recording.h"
#include "features/reports/application/stock_adjustment.h"
#include "features/reports/presentation/customer_debts_screen.h"
#include "features/reports/presentation/debt_settlement_dialog.h"
#include "features/reports/presentation/product_balances_list_model.h"
#include "features/reports/presentation/product_balances_screen.h"
#include "features/reports/presentation/quick_stock_edit_dialog.h"
#include "features/settings/application/store_money.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/work_sessions/presentation/close_work_shift_dialog.h"
#include "features/work_sessions/presentation/shift_detail_row.h"
#include "features/work_sessions/presentation/shift_dialog_buttons.h"
#include "features/work_sessions/presentation/shift_summary_chip.h"
#include "shared/widgets/form_field.h"
#include "shared/widgets/snack_bar.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace dovrel::test {
namespace {

// Compared word for word in three places: the refusal recordPayment returns, the error on the
// settlement dialog's amount field and the customers screen's snack bar.
const QString kAboveBalance = u"المبلغ أكبر من رصيد الدين الحالي"_s;

// A shop of one branch: two customers who owe 300 each, a supplier owed 90000 and a tea with
// 50 in stock, which the branch holds no quantity of its own for.
Json shopDownload(double owed, qint64 teaStock) {
    // These parts stay the same in every download. The cursor here serves the bootstrap;
    // download() overwrites it before its answer is served.
    Json store = Json::parse(R"({
        "branches": [{"id": "b-1", "name": "فرع المنصور"}],
        "categories": [{"id": "cat-1", "name_ar": "مواد غذائية"}],
        "payment_methods": [{"id": "pm-cash", "name": "نقدي", "is_cash": true}],
        "sync_cursor": "cursor-0"
    })");
    // The price of 1000 is what the close-shift test counts on: each tea sold there raises the
    // expected cash by 1000.
    store["products"] = Json::array({{{"id", "prod-1"}, {"name_ar", "شاي"}, {"category_id", "cat-1"},
                                      {"price", 1000}, {"cost", 750}, {"stock", teaStock}}});
    // Both customers get the same balance, so a case can use up one debt while another case starts
    // from an untouched one. The supplier's 90000 is fixed and does not follow the parameter.
    store["customers"] = Json::array(
        {{{"id", "cust-1"}, {"name", "أم حسن"}, {"phone", "07701112233"}, {"type", "customer"},
          {"balance", owed}},
         {{"id", "cust-2"}, {"name", "أبو علي"}, {"phone", "07702223344"}, {"type", "customer"},
          {"balance", owed}},
         {{"id", "sup-1"}, {"name", "شركة النور"}, {"phone", "07703334455"}, {"type", "supplier"},
          {"balance", 90000}}});
    return store;
}

// A dialog is open on a figure (a balance, a stock) when a download or another till changes the
// stored figure beneath it; then it is saved.
class StoredFigureTest : public SyncTest {
protected:
    // Each server answer is put in place before the step that asks for it: login and session
    // answers before login(), the shop before bootstrap(). A fatal failure here makes GoogleTest
    // skip the test body, so no case runs on a half-loaded shop.
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // An empty synced_ids confirms none of the records a push sends.
        answerPush({{"synced_ids", Json::array()}});
        waitForRestore();
        Json answer = storeLoginAnswer();
        answer["user"]["username"] = "admin";
        answer["user"]["branch_id"] = "b-1";
        answer["user"]["branch_name"] = "";
        server.on(u"POST"_s, u"/api/v1/auth/login"_s, Answer::json(200, answer));
        // The session check gets the login answer without its token, so both describe the same
        // user and the same branch b-1.
        Json me = answer;
        me.erase("access_token");
        server.on(u"GET"_s, u"/api/v1/me"_s, Answer::json(200, me));
        answerBootstrap(shopDownload(300, 50));
        // Until download() sets another answer, a pull brings no changes and leaves the figures at
        // 300 and 50.
        answerPull(Json::object());
        ASSERT_TRUE(awaitTask(auth().login(server.baseUrl(), u"admin"_s, u"pw"_s)));
        waitForSessionCheck();
        awaitTask(sync().bootstrap());
        ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    }

    // A sync whose download brings the shop with these figures.
    void download(double owed, qint64 teaStock) {
        Json changes = shopDownload(owed, teaStock);
        changes["sync_cursor"] = "cursor-" + std::to_string(++pulls);
        answerPull(changes);
        awaitTask(sync().pullIncremental());
        // A failed ASSERT leaves this helper but not the test that called it, which would go on
        // with the earlier figures on screen.
        ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
        // Callers read dialog texts as soon as this returns, so pending updates are let through
        // first.
        settle();
    }
    // Writes straight to the tables without going through a controller, which leaves a Customer
    // copied earlier with its old balance. That gap between copy and store is what the first test
    // needs.
    void writeInStore(const QString& sql) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) { d.exec(sql); }));
    }
    // The query must name its result column n. The starting -1 tells a transaction that never ran
    // from a true count of zero.
    qint64 count(const QString& sqlCount) {
        qint64 n = -1;
        db->runInOperationalTransaction([&](SqliteDatabase& d) {
            n = d.queryFirst(sqlCount)->requiredInt(u"n"_s);
        });
        return n;
    }
    // Reads the database rather than the customers list, so it shows what a save really wrote. The
    // id must exist, because the first row is used without a check.
    double storedBalance(const char* id) {
        double balance = -1;
        db->runInOperationalTransaction([&](SqliteDatabase& d) {
            balance = d.queryFirst(u"SELECT balance AS b FROM customers WHERE id = ?"_s,
                                   {QString::fromLatin1(id)})
                          ->requiredNumber(u"b"_s);
        });
        return balance;
    }
    // Needs a branch_stock row for the tea, which the downloaded shop does not bring. Call it
    // after a case has written one, as the balances report case does.
    qint64 storedTeaStock() {
        qint64 quantity = -1;
        db->runInOperationalTransaction([&](SqliteDatabase& d) {
            quantity = d.queryFirst(u"SELECT quantity AS q FROM branch_stock "
                                    "WHERE branch_id = 'b-1' AND product_id = 'prod-1'"_s)
                           ->requiredInt(u"q"_s);
        });
        return quantity;
    }
    // Zero rows after a refused payment shows that the refusal came before anything was recorded,
    // not just that the balance stayed put.
    qint64 paymentsOf(const char* id) {
        return count(u"SELECT count(*) AS n FROM debt_payments WHERE customer_id = '%1'"_s.arg(
            QString::fromLatin1(id)));
    }
    // Cases compare this count before and after a save instead of with a fixed number, so
    // movements from earlier steps do not matter.
    qint64 teaMovements() {
        return count(u"SELECT count(*) AS n FROM stock_movements WHERE product_id = 'prod-1'"_s);
    }
    // Takes the customer from the provider's state, not from the database, so a case can check
    // that the list on screen followed the save. An unknown id gives a default Customer, and the
    // comparison then fails without a crash.
    Customer listed(const char* id) {
        for (const Customer& c : app().read(customersProvider).state().customers) {
            if (c.id == QLatin1String(id)) return c;
        }
        return {};
    }
    QString money(double amount) { return StoreMoney(app()).format(amount); }
    // A figure of the stored shift's record, by its key.
    double shiftFigure(const QString& id, const char* key) {
        // The key is spliced into the JSON path while the id is bound as a parameter, so keys
        // should be plain literals such as "difference".
        double figure = -1;
        db->runInOperationalTransaction([&](SqliteDatabase& d) {
            figure = d.queryFirst(u"SELECT json_extract(data, '$.%1') AS f FROM work_shifts WHERE id = ?"_s
                                      .arg(QLatin1String(key)),
                                  {id})
                         ->requiredNumber(u"f"_s);
        });
        return figure;
    }

    // Downloads made so far. The bootstrap used cursor-0, so the first download carries cursor-1
    // and no cursor repeats within a test.
    int pulls = 0;
};

// Each save as its dialog calls it, with what the dialog took when it opened, after the stored
// figure was written beneath it: the save weighs and moves the figure the store holds then.
struct StoredFigureCase {
    // Goes into SCOPED_TRACE, so a failure names the save it belongs to.
    const char* save;
    // Runs just before the save, when the values the save will pass have already been taken.
    std::function<void()> changeBeneath;
    std::function<void()> saveAndCheck;
};

// The order of the cases matters for stock: the products screen case updates a branch_stock row
// that the balances report case inserts. Run alone, its UPDATE would match no row and the read of
// the stored stock would have nothing to return.
TEST_F(StoredFigureTest, ASaveWeighsTheFigureStoredWhenItIsMadeNotTheOneItsDialogTook) {
    // Copied before any case runs, these two stand for what an open dialog holds. Both keep a
    // balance of 300 however the store changes.
    const Customer ummHassan = listed("cust-1");
    const Customer abuAli = listed("cust-2");
    ASSERT_EQ(ummHassan.balance, 300);
    WorkSessionsController& shifts = app().read(workSessionsProvider);
    // Filled when the last case opens its shift and read again when that case checks the stored
    // record, so it has to outlive both lambdas.
    QString shiftId;
    const StoredFigureCase cases[] = {
        {"a debt payment above what is owed now",
         [&] { writeInStore(u"UPDATE customers SET balance = 100 WHERE id = 'cust-1'"_s); },
         [&] {
             // The copy says 300 is owed, so paying 300 would pass against it. The store says 100,
             // and 300 is more than 100, so the payment must be refused with nothing written.
             const DebtPaymentResult result = app().read(customerDebtPaymentsProvider)
                                                  .recordPayment(u"b-1"_s, ummHassan, QString(), 300);
             EXPECT_FALSE(result.recorded());
             EXPECT_EQ(result.refusal, kAboveBalance);
             EXPECT_EQ(storedBalance("cust-1"), 100);
             EXPECT_EQ(paymentsOf("cust-1"), 0);
         }},
        {"a debt payment within what is owed now",
         [&] { writeInStore(u"UPDATE customers SET balance = 100 WHERE id = 'cust-2'"_s); },
         [&] {
             // Paying 100 against the stored 100 leaves 0. Working from the copy's 300 would have
             // left 200.
             const DebtPaymentResult result = app().read(customerDebtPaymentsProvider)
                                                  .recordPayment(u"b-1"_s, abuAli, QString(), 100);
             ASSERT_TRUE(result.recorded());
             EXPECT_EQ(result.payment->amount, 100);
             EXPECT_EQ(storedBalance("cust-2"), 0);
             EXPECT_EQ(listed("cust-2").balance, 0);
             EXPECT_EQ(paymentsOf("cust-2"), 1);
         }},
        {"a quick supplier settlement",
         [&] { writeInStore(u"UPDATE customers SET balance = 50000 WHERE id = 'sup-1'"_s); },
         [&] {
             // The stored 50000 less 20000 leaves 30000. A save working from the downloaded 90000
             // would have written 70000.
             EXPECT_EQ(recordQuickSupplierOperation(
                           app(), {u"sup-1"_s, 20000, SupplierOperationKind::settlement}),
                       u"تم حفظ تسديد المورد بنجاح."_s);
             EXPECT_EQ(storedBalance("sup-1"), 30000);
             EXPECT_EQ(listed("sup-1").balance, 30000);
         }},
        // The dialog took 50; the branch holds 25 now and 25 is counted: nothing moved.
        {"a stock edit from the balances report",
         [&] {
             // The branch has no row of its own yet, so a plain UPDATE would change nothing;
             // INSERT OR REPLACE works with or without one.
             writeInStore(u"INSERT OR REPLACE INTO branch_stock (branch_id, product_id, quantity) "
                          "VALUES ('b-1', 'prod-1', 25)"_s);
         },
         [&] {
             const qint64 movements = teaMovements();
             // Passes both the 50 the dialog opened on and the 25 counted. Applying that
             // difference of -25 to the stored 25 would leave 0 and add a movement. The outcome is
             // still stored, although nothing needed to move.
             EXPECT_EQ(adjustStock(app(), u"b-1"_s, u"prod-1"_s, 50, 25, u"تعديل رصيد يدوي"_s,
                                   std::nullopt),
                       StockAdjustOutcome::stored);
             EXPECT_EQ(storedTeaStock(), 25);
             EXPECT_EQ(teaMovements(), movements);
         }},
        {"a stock edit from the products screen",
         [&] { writeInStore(u"UPDATE branch_stock SET quantity = 12 WHERE product_id = 'prod-1'"_s); },
         [&] {
             const qint64 movements = teaMovements();
             // This call passes the counted 12 and no earlier figure, so the amount moved can only
             // be worked out from what is stored. Stored 12 against counted 12 is no movement.
             EXPECT_TRUE(CatalogAdministration(app(), [] { return true; })
                             .adjustStock(u"prod-1"_s, 12, u"b-1"_s)
                             .done);
             EXPECT_EQ(storedTeaStock(), 12);
             EXPECT_EQ(teaMovements(), movements);
         }},
        // 1500 in cash counted in the store beneath the shift this till holds; 2500 is in the
        // drawer, as the store expects.
        {"closing a shift",
         [&] {
             // The controller now holds a shift with an opening balance of 1000 and no sales; the
             // SQL below adds the sales to the stored record alone.
             ASSERT_TRUE(shifts.openShift(std::nullopt, 1000));
             shiftId = shifts.activeShift()->id;
             writeInStore(u"UPDATE work_shifts SET data = json_set(data, '$.cash_sales', 1500, "
                          "'$.total_sales', 1500) WHERE id = '%1'"_s.arg(shiftId));
         },
         [&] {
             // The expected balance is 1000 opening plus 1500 cash, or 2500, so a count of 2500
             // gives a difference of 0. Worked out from the held shift it would be 1000, with a
             // difference of 1500.
             ASSERT_TRUE(shifts.closeShift(std::nullopt, 2500));
             EXPECT_EQ(shiftFigure(shiftId, "expected_closing_balance"), 2500);
             EXPECT_EQ(shiftFigure(shiftId, "difference"), 0);
             // Closing must also keep the stored sales totals and not write the held shift's older
             // ones over them.
             EXPECT_EQ(shiftFigure(shiftId, "cash_sales"), 1500);
             EXPECT_EQ(shiftFigure(shiftId, "total_sales"), 1500);
         }},
    };
    for (const StoredFigureCase& c : cases) {
        SCOPED_TRACE(c.save);
        c.changeBeneath();
        c.saveAndCheck();
    }
}

// One dialog each, open while a download lowers its figure: it shows the new figure, and the
// save that the old one would have let through stores nothing beyond it.
struct ShownFigureCase {
    const char* dialog;
    // Opens the dialog and runs `whileOpen` with it open; `shown` reads the figure it shows and
    // `saveTooMuch` saves what the old figure allowed.
    std::function<void(const std::function<void()>& whileOpen)> open;
    // Looks the dialog up when called, so it may run only while that dialog is open.
    std::function<QString()> shown;
    std::function<void()> saveTooMuch;
    // The text expected with 300 owed and 50 in stock; the next field is the text expected with
    // 100 owed and 20 in stock.
    QString before;
    QString after;
    // Runs after the dialog is done with and looks at the store, so a save that went through
    // unseen is still caught.
    std::function<void()> check;
};

// All four screens stay alive through every case, since the dialogs are looked up beneath them and
// each download has to reach whatever is open.
TEST_F(StoredFigureTest, AnOpenDialogShowsTheFigureADownloadChangedAndSavesNothingBeyondIt) {
    CustomerDebtsScreen debts(app());
    debts.show();
    CustomersScreen customers(app());
    customers.show();
    ProductsScreen products(app(), [] { return true; });
    products.show();
    ProductBalancesScreen balances(app());
    balances.show();
    // Product rows may arrive after the screen is shown. The stock cases act on row 0, so the test
    // waits up to five seconds for it instead of opening a row that is not there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return products.model()->rowCount() > 0; }, 5000));
    ASSERT_GT(balances.model()->rowCount(), 0);

    // Opened through exec(): the work runs once the dialog's own loop turns.
    const auto execWith = [](const std::function<void()>& open, const std::function<void()>& whileOpen) {
        // The timer is queued before open() blocks, so it fires inside the dialog's own loop. The
        // work must close the dialog, or open() would not return. The settle() afterwards lets the
        // timer fire while the variables it refers to still exist, and the flag fails the test if
        // the work never ran.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            whileOpen();
            ran = true;
        });
        open();
        settle();
        EXPECT_TRUE(ran);
    };
    // These lookups are repeated at each use instead of keeping a pointer, because a save may
    // close the dialog in between.
    const auto settlement = [&] {
        return openDialog<DebtSettlementDialog>(&debts, u"debtSettlementDialog"_s);
    };
    const auto payment = [&] {
        return openDialog<DebtPaymentDialog>(&customers, u"debtPaymentDialog"_s);
    };
    const auto edit = [&] {
        return openDialog<CustomerDialog>(&customers, u"customerDialog"_s);
    };
    const auto adjust = [&] {
        return openDialog<StockAdjustDialog>(&products, u"stockAdjustDialog"_s);
    };
    const auto stockEdit = [&] {
        return openDialog<QuickStockEditDialog>(&balances, u"quickStockEditDialog"_s);
    };
    // Finds the row by id, so the cases do not rely on how the screen orders its customers.
    const auto customerRow = [&](const QString& id) {
        for (int r = 0; r < customers.model()->rowCount(); ++r) {
            if (customers.model()->row(r).customer.id == id) return r;
        }
        return -1;
    };

    const ShownFigureCase cases[] = {
        {"debt payment from the debts screen",
         [&](const auto& whileOpen) {
             execWith([&] { debts.openSettlement(u"cust-1"_s); }, [&] {
                 ASSERT_NE(settlement(), nullptr);
                 whileOpen();
                 // A refused save leaves the dialog open and its loop running, so it is rejected
                 // here; a save that went through may have closed it already.
                 if (settlement()) settlement()->reject();
             });
         },
         [&] { return settlement()->customerBox()->currentText(); },
         [&] {
             // 300 was the whole debt when the dialog opened and is 200 more than is owed after
             // the download.
             settlement()->amountEdit()->setText(u"300"_s);
             settlement()->save();
             EXPECT_EQ(settlement()->amountField()->errorText(), kAboveBalance);
         },
         u"أم حسن - "_s + money(300), u"أم حسن - "_s + money(100),
         [&] {
             EXPECT_EQ(storedBalance("cust-1"), 100);
             EXPECT_EQ(paymentsOf("cust-1"), 0);
         }},
        {"debt payment from the customers screen",
         [&](const auto& whileOpen) {
             // Unlike the settlement dialog, this one is opened without blocking, so the work is
             // called directly once the dialog is found.
             customers.runAction(customerRow(u"cust-2"_s), CustomerRowAction::Payment);
             ASSERT_NE(payment(), nullptr);
             whileOpen();
             settle();
         },
         [&] { return payment()->shownBalance(); },
         [&] {
             typeText(payment()->findChild<QLineEdit*>(u"debtPaymentAmount"_s), u"300"_s);
             payment()->save();
             settle();
             // Here the refusal is read from the screen behind the dialog, not from the amount
             // field as in the settlement case.
             EXPECT_EQ(customers.snackBar()->text(), kAboveBalance);
         },
         storeMoneyText(app(), 300), storeMoneyText(app(), 100),
         [&] {
             EXPECT_EQ(storedBalance("cust-2"), 100);
             EXPECT_EQ(paymentsOf("cust-2"), 0);
         }},
        // Saving the other fields puts no older balance back.
        {"customer edit from the customers screen",
         [&](const auto& whileOpen) {
             customers.runAction(customerRow(u"cust-2"_s), CustomerRowAction::Edit);
             ASSERT_NE(edit(), nullptr);
             whileOpen();
             settle();
         },
         [&] { return edit()->findChild<QLineEdit*>(u"customerBalance"_s)->text(); },
         [&] {
             // Changes the address alone. The dialog opened on 300, and a save that wrote every
             // field from then would undo the downloaded 100.
             retype(edit()->findChild<QLineEdit*>(u"customerAddress"_s), u"الكرادة"_s);
             edit()->save();
             settle();
         },
         u"300"_s, u"100"_s,
         [&] {
             EXPECT_EQ(storedBalance("cust-2"), 100);
             EXPECT_EQ(listed("cust-2").address, u"الكرادة"_s);
         }},
        {"stock edit from the products screen",
         [&](const auto& whileOpen) {
             // The shop has a single product, so row 0 is the tea.
             products.runAction(0, ProductRowAction::AdjustStock);
             ASSERT_NE(adjust(), nullptr);
             whileOpen();
             if (adjust()) adjust()->reject();
             settle();
         },
         [&] { return adjust()->quantityEdit()->text(); },
         [] {}, u"50"_s, u"20"_s, [] {}},
        {"stock edit from the balances report",
         [&](const auto& whileOpen) {
             execWith([&] { balances.openEdit(0); }, [&] {
                 ASSERT_NE(stockEdit(), nullptr);
                 whileOpen();
                 if (stockEdit()) stockEdit()->reject();
             });
         },
         [&] {
             // Joins the current stock and the quantity offered for editing, so the case fails if
             // either one stays at 50.
             return stockEdit()->currentStock()->text() + u" / "_s +
                    stockEdit()->quantityEdit()->text();
         },
         [] {}, u"50 / 50"_s, u"20 / 20"_s, [] {}},
    };
    for (const ShownFigureCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        // The case before left 100 and 20 in the store, so the starting figures are brought back
        // before a dialog opens.
        download(300, 50);
        c.open([&] {
            // Read before and after the second download, with the dialog open throughout, so the
            // new text cannot come from reopening it.
            EXPECT_EQ(c.shown(), c.before);
            download(100, 20);
            EXPECT_EQ(c.shown(), c.after);
            c.saveTooMuch();
        });
        c.check();
    }
}

// The close-shift dialog is open when a cash sale is recorded at the counter: it shows the
// figures and the expected balance the sale made, an untyped count follows them, and the close
// stores the expected balance the store holds then.
TEST_F(StoredFigureTest, TheCloseShiftDialogShowsTheShiftAsASaleLeftItAndClosesOnThat) {
    WorkSessionsController& shifts = app().read(workSessionsProvider);
    ASSERT_TRUE(shifts.openShift(std::nullopt, 1000));
    const QString shiftId = shifts.activeShift()->id;
    CloseWorkShiftDialog dialog(app());
    // Shown without exec(), so the test can go on selling while the dialog is open.
    dialog.setVisible(true);
    const auto row = [&](const char* name) {
        return dialog.findChild<ShiftDetailRow*>(QString::fromLatin1(name))->value();
    };
    const auto chip = [&](const char* name) {
        return dialog.findChild<ShiftSummaryChip*>(QString::fromLatin1(name))->amount();
    };
    const QString balanced = u"لا يوجد فرق بين الرصيد المتوقع والفعلي."_s;
    // With no sales yet the expected balance is the opening 1000, and the count starts out equal
    // to it.
    EXPECT_EQ(row("expectedRow"), money(1000));
    EXPECT_EQ(dialog.countedEdit()->text(), u"1000"_s);

    const Product tea = app().read(productCatalogProvider).state().products.first();
    ASSERT_TRUE(app().read(posControllerProvider).addProduct(tea));
    ASSERT_TRUE(checkoutCart(app(), QString(), u"نقدي"_s).sale);
    settle();
    // One tea sold for cash gives sales of 1000 and an expected balance of 1000 + 1000 = 2000.
    // Nobody has touched the count, so it moves from 1000 to 2000 and the difference stays at
    // zero.
    EXPECT_EQ(chip("cashChip"), money(1000));
    EXPECT_EQ(row("totalSalesRow"), money(1000));
    EXPECT_EQ(row("countRow"), u"1"_s);
    EXPECT_EQ(row("expectedRow"), money(2000));
    EXPECT_EQ(dialog.countedEdit()->text(), u"2000"_s);
    EXPECT_EQ(dialog.differenceLine()->text(), balanced);

    // A count the user typed stays as typed; its difference is from the new expected balance.
    dialog.countedEdit()->setText(u"1500"_s);
    ASSERT_TRUE(app().read(posControllerProvider).addProduct(tea));
    ASSERT_TRUE(checkoutCart(app(), QString(), u"نقدي"_s).sale);
    settle();
    // The second sale makes 1000 + 2 x 1000 = 3000. The count stays at 1500, so the line shows
    // 1500 - 3000 = -1500.
    EXPECT_EQ(row("expectedRow"), money(3000));
    EXPECT_EQ(dialog.countedEdit()->text(), u"1500"_s);
    EXPECT_EQ(dialog.differenceLine()->text(), u"الفرق المسجل "_s + money(-1500));

    dialog.countedEdit()->setText(u"3000"_s);
    dialog.buttons()->confirmButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Read from the stored record, not the dialog: 3000 counted against 3000 expected, over two
    // sales.
    EXPECT_EQ(shiftFigure(shiftId, "expected_closing_balance"), 3000);
    EXPECT_EQ(shiftFigure(shiftId, "actual_closing_balance"), 3000);
    EXPECT_EQ(shiftFigure(shiftId, "difference"), 0);
    EXPECT_EQ(shiftFigure(shiftId, "transactions_count"), 2);
}

}  // namespace
}  // namespace dovrel::test
