/*
 * Drives the shop's screens, dialogs and controllers through syncs that drop a branch from the
 * store's list or bring it back, and checks which branch a document is written on. The fixture
 * signs a user in against scripted server answers; a test then begins a document, changes the
 * branch list or the selection, saves, and compares row counts per branch column with counts taken
 * earlier. Screens, forms and the database hang on one app() container, so what one screen leaves
 * in a shared controller is still there for the next. Counts are therefore compared with a
 * baseline, and settle() comes before checks on queued work.
 */
#include "features/sync/sync_fixture.h"

#include "core/database/database_error.h"
#include "core/database/sqlite_database.h"
#include "core/theme/app_theme.h"
#include "features/accounts/presentation/account_dialog.h"
#include "features/accounts/presentation/simple_accounts_screen.h"
#include "features/branches/application/branch_move_notice.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/customers/presentation/customer_dialog.h"
#include "features/customers/presentation/customers_screen.h"
#include "features/customers/presentation/customers_table_delegate.h"
#include "features/customers/presentation/customers_table_model.h"
#include "features/customers/presentation/debt_payment_dialog.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/daily_summary/application/daily_summary_providers.h"
#include "features/daily_summary/presentation/manual_income_dialog.h"
#include "features/pos/presentation/cart_panel.h"
#include "features/pos/presentation/pos_notice_banner.h"
#include "features/pos/presentation/pos_screen.h"
#include "features/products/presentation/product_editor_dialog.h"
#include "features/products/presentation/products_list_model.h"
#include "features/products/presentation/products_screen.h"
#include "features/products/presentation/stock_adjust_dialog.h"
#include "features/purchases/application/purchases_providers.h"
#include "features/purchases/presentation/purchases_screen.h"
#include "features/quick_actions/application/quick_action_recording.h"
#include "features/quick_actions/presentation/header_quick_action_dialogs.h"
#include "features/reports/presentation/customer_debts_screen.h"
#include "features/reports/presentation/debt_settlement_dialog.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/shortages/presentation/shortage_entry_dialog.h"
#include "features/shortages/presentation/shortages_screen.h"
#include "features/work_sessions/presentation/open_work_shift_dialog.h"
#include "features/work_sessions/presentation/shift_dialog_buttons.h"
#include "features/work_sessions/presentation/shift_info_tile.h"
#include "features/inventory_transfers/domain/transfer_rules.h"
#include "features/inventory_transfers/presentation/inventory_transfer_screen.h"
#include "features/inventory_transfers/presentation/transfer_product_model.h"
#include "features/pos/application/counter_checkout.h"
#include "features/pos/application/pos_providers.h"
#include "features/products/application/products_providers.h"
#include "features/reports/presentation/product_balances_list_model.h"
#include "features/reports/presentation/product_balances_screen.h"
#include "features/reports/presentation/quick_stock_edit_dialog.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/sales_invoice/presentation/sales_invoice_screen.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/vouchers/presentation/voucher_form_screen.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/snack_bar.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace dovrel::test {
namespace {

// The name depends only on whether the id is "b-1": "b-1" and "b-2" get two different names, which
// the label checks rely on, while a third id would share the name of "b-2". Starting from an
// explicit array makes an empty list go out as [] and not as null.
Json branchList(std::initializer_list<const char*> ids) {
    Json list = Json::array();
    for (const char* id : ids) {
        list.push_back({{"id", id},
                        {"name", std::string(id) == "b-1" ? "فرع السوق" : "فرع الجامعة"}});
    }
    return list;
}

// A shop of two branches as the server gives it, and nothing of the demo.
Json shopDownload(std::initializer_list<const char*> branches) {
    // The exact numbers below rest on this data: one product with stock 50, so one sale leaves 49,
    // and "cust-2" owing 50000. Tests take products.first() as the tea and wait for a product list
    // of exactly one row, so a second product here would break both.
    Json store = Json::parse(R"({
        "categories": [{"id": "cat-1", "name_ar": "مواد غذائية"}],
        "products": [{"id": "prod-1", "barcode": "6281234500017", "name_ar": "شاي",
                      "category_id": "cat-1", "price": 1000, "cost": 750, "stock": 50}],
        "customers": [{"id": "cust-1", "name": "أبو علي", "phone": "07701112233",
                       "type": "customer", "balance": 0},
                      {"id": "cust-2", "name": "أم حسن", "phone": "07702223344",
                       "type": "customer", "balance": 50000},
                      {"id": "sup-1", "name": "شركة النور", "phone": "07703334455",
                       "type": "supplier", "balance": 90000}],
        "payment_methods": [{"id": "pm-cash", "name": "نقدي", "is_cash": true}],
        "sync_cursor": "cursor-0"
    })");
    // The branch list is added after the parse, so two downloads differ in nothing but the
    // branches they list.
    store["branches"] = branchList(branches);
    return store;
}

// What the frame says when a download moves the work from one branch to another.
QString movedNotice(const QString& from, const QString& to) {
    // The two-argument arg() fills both places in one pass, so a branch name that itself held "%2"
    // would not be replaced again.
    return u"تغيّر فرع العمل من %1 إلى %2 بعد تحديث قائمة فروع المتجر."_s.arg(from, to);
}

// A store whose server drops the branch "b-2" between two syncs and brings it back later.
class LostBranchTest : public SyncTest {
protected:
    void SetUp() override {
        // The cast gives null unless the running application object is a QApplication, and the
        // result is dereferenced at once, so the test program must create one and not a plain
        // QCoreApplication.
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // The push answer lists no synced ids, so the server confirms none of the events a test
        // records. The debt payment case reads the offline events after its save.
        answerPush({{"synced_ids", Json::array()}});
    }

    // Signs in as a user of the given branch; the first download lists `branches`.
    void signInOf(const char* userBranch, std::initializer_list<const char*> branches) {
        // The restore of an earlier session has to end before the answers are set and the login
        // starts; otherwise two session changes could overlap and the branch selected at the end
        // would depend on timing.
        waitForRestore();
        Json answer = storeLoginAnswer();
        answer["user"]["username"] = "admin";
        answer["user"]["branch_id"] = userBranch;
        answer["user"]["branch_name"] = "";
        server.on(u"POST"_s, u"/api/v1/auth/login"_s, Answer::json(200, answer));
        // Copied after the branch fields are set, so the login and the later session check name
        // the same user branch. The copy differs from the login answer only in lacking the token.
        Json me = answer;
        me.erase("access_token");
        server.on(u"GET"_s, u"/api/v1/me"_s, Answer::json(200, me));
        answerBootstrap(shopDownload(branches));
        // An empty pull carries no branch list, so a pull made during sign-in leaves the branches
        // of the first download as they are until downloadBranches() sets another answer.
        answerPull(Json::object());
        // ASSERT_* returns only from the function it stands in. When it fails here, the calling
        // test still runs on, which is one reason the tests check the selected branch again after
        // signing in.
        ASSERT_TRUE(awaitTask(auth().login(server.baseUrl(), u"admin"_s, u"pw"_s)));
        waitForSessionCheck();
        awaitTask(sync().bootstrap());
        ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    }
    // The next sync brings the branch list `branches`.
    void downloadBranches(std::initializer_list<const char*> branches) {
        // The counter is raised before it is used, so the first pull answers "cursor-1", following
        // the "cursor-0" of the first download, and each later call in a test gets a cursor not
        // used before.
        answerPull({{"branches", branchList(branches)}, {"sync_cursor", "cursor-" + std::to_string(++pulls)}});
        awaitTask(sync().pullIncremental());
        ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
        // Screens and dialogs that are open during the sync get their queued updates here, so
        // callers can read labels and boxes straight after this returns.
        settle();
    }

    // How many rows of every table name the branch, by "table.column".
    QMap<QString, qint64> rowsOn(const QString& branchId) {
        QMap<QString, qint64> rows;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            const QList<DbRow> columns = sql.query(
                u"SELECT m.name AS t, p.name AS c FROM sqlite_master m "
                "JOIN pragma_table_info(m.name) p WHERE m.type = 'table' AND p.name LIKE '%branch_id'"_s);
            for (const DbRow& column : columns) {
                const QString table = column.requiredText(u"t"_s);
                const QString name = column.requiredText(u"c"_s);
                // Table and column names cannot be bound as SQL parameters, so they are put into
                // the text, while the branch id is bound. A count(*) without GROUP BY returns
                // exactly one row, which is why the result is dereferenced without a check.
                const qint64 n = sql.queryFirst(u"SELECT count(*) AS n FROM %1 WHERE %2 = ?"_s.arg(table, name),
                                                {branchId})
                                     ->requiredInt(u"n"_s);
                // Columns with no matching row are left out, so isEmpty() means that no row names
                // the branch, and two maps are equal exactly when the counts are. Only counts are
                // kept: a changed quantity in an existing row does not show here, so the tests
                // check stockOf() beside it.
                if (n > 0) rows.insert(table + u'.' + name, n);
            }
        });
        return rows;
    }
    qint64 stockOf(const char* branchId) {
        // The last argument is the stock that "prod-1" has in the download. A branch without a
        // stock row of its own is expected to read 50 as well, as the last check of the writers
        // test shows for "b-2".
        return app().read(productInventoryProvider).stockFor(QString::fromLatin1(branchId), u"prod-1"_s, 50);
    }

    // An invoice of one tea is begun on the screen while "b-1" is selected; `moveToTwo` moves
    // the selection to "b-2" with the invoice open, then the invoice is saved. The screen shows
    // "b-2" and the sale, its stock movement and its journal entry are written on it.
    void expectInvoiceRecordedOnTwo(const std::function<void()>& moveToTwo) {
        ASSERT_EQ(app().read(selectedBranchProvider).state(), u"b-1"_s);
        // The shift is opened while "b-1" is selected and stays open through the move. Its rows
        // are written before the baselines below are taken, so they do not count as something the
        // invoice wrote.
        ASSERT_TRUE(app().read(workSessionsProvider).openShift(std::nullopt, 0));
        SalesInvoiceScreen screen(app());
        screen.show();
        auto* shown = screen.findChild<QLabel*>(u"invoiceBranch"_s);
        auto* save = screen.findChild<QPushButton*>(u"invoiceSave"_s);
        ASSERT_TRUE(shown && save);
        const Product tea = app().read(productCatalogProvider).state().products.first();
        // The product goes in through the shared controller and not through a field of the screen.
        // The screen and the save button work on the same draft, so the click below saves this
        // line.
        app().read(salesProvider).addProduct(tea);
        EXPECT_EQ(shown->text(), u"فرع السوق"_s);
        // Both baselines are taken with the invoice open but not saved. The one for "b-2" need not
        // be empty: for a user of that branch, the login has already left an audit entry naming
        // it.
        const QMap<QString, qint64> onOne = rowsOn(u"b-1"_s);
        const QMap<QString, qint64> onTwoBefore = rowsOn(u"b-2"_s);

        moveToTwo();
        ASSERT_EQ(app().read(selectedBranchProvider).state(), u"b-2"_s);
        EXPECT_EQ(shown->text(), u"فرع الجامعة"_s);
        save->click();
        settle();
        EXPECT_EQ(screen.findChild<SnackBar*>(u"invoiceSnackBar"_s)->text(),
                  u"تم حفظ الفاتورة بنجاح."_s);

        // Turns the counts into what was added since the baseline. With one audit row before and
        // one after, its entry becomes 0, and a sales column absent before and 1 now stays 1.
        // operator[] creates a missing key at 0, so rows that vanished would show as a negative
        // number.
        QMap<QString, qint64> onTwo = rowsOn(u"b-2"_s);
        for (auto it = onTwoBefore.cbegin(); it != onTwoBefore.cend(); ++it) {
            onTwo[it.key()] -= it.value();
        }
        EXPECT_EQ(onTwo.value(u"sales.branch_id"_s), 1);
        EXPECT_EQ(onTwo.value(u"stock_movements.branch_id"_s), 1);
        EXPECT_EQ(onTwo.value(u"journal_entries.branch_id"_s), 1);
        // The whole map is compared, so a stray row on "b-1" in any table with a branch column
        // fails the test, not only a second sale.
        EXPECT_EQ(rowsOn(u"b-1"_s), onOne);
        // One tea was sold from the downloaded 50, so "b-2" falls to 49. "b-1", where the invoice
        // was begun, must keep its 50.
        EXPECT_EQ(stockOf("b-2"), 49);
        EXPECT_EQ(stockOf("b-1"), 50);
    }

    int pulls = 0;
};

// A branch chosen on the transfer, product balances and voucher screens that a sync then drops
// is refused or visibly replaced before anything is written: no row of any table names it.
TEST_F(LostBranchTest, DocumentsOnABranchASyncDroppedAreRefusedOrGoToTheBranchShown) {
    signInOf("b-1", {"b-1", "b-2"});
    ASSERT_EQ(app().read(selectedBranchProvider).state(), u"b-1"_s);

    // Each screen chooses "b-2".
    InventoryTransferScreen transfers(app());
    transfers.show();
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
    // the tests emit it themselves to stand for a pick. The signal only carries the index;
    // whatever follows from the pick is done by the screen's own handler.
    Q_EMIT transfers.toField()->activated(transfers.toField()->findData(u"b-2"_s));
    // The product list fills some time after the branch is picked. addDraftItem(0) needs a row to
    // take, so the test waits up to five seconds for the single product.
    ASSERT_TRUE(QTest::qWaitFor([&] { return transfers.productModel()->rowCount() == 1; }, 5000));
    transfers.addDraftItem(0);
    ASSERT_EQ(transfers.draft().size(), 1);

    ProductBalancesScreen balances(app());
    balances.show();
    Q_EMIT balances.branchBox()->activated(balances.branchBox()->findData(u"b-2"_s));
    settle();
    ASSERT_EQ(balances.query().branchId, u"b-2"_s);

    VoucherFormScreen voucher(app());
    voucher.show();
    auto* voucherBranch = voucher.findChild<QComboBox*>(u"voucherBranch"_s);
    ASSERT_NE(voucherBranch, nullptr);
    Q_EMIT voucherBranch->activated(voucherBranch->findData(u"b-2"_s));
    // The form lives in a provider that the screen reads too. What the test sets on the controller
    // is therefore what voucher.save() writes later, without typing into the widgets.
    VoucherFormController& form = app().read(voucherFormProvider);
    form.setSimpleAmount(1000);
    ASSERT_EQ(form.state().branchId, u"b-2"_s);
    auto* counterAccount = voucher.findChild<QComboBox*>(u"voucherCounterpartyAccount"_s);
    ASSERT_NE(counterAccount, nullptr);
    Q_EMIT counterAccount->activated(counterAccount->findData(u"acc-customers"_s));

    // Taken while all three screens stand on "b-2" and before the drop, which happens inside the
    // timer callback below. Everything written from then on is measured against these two values.
    const QMap<QString, qint64> onTwo = rowsOn(u"b-2"_s);
    const qint64 twoStock = stockOf("b-2");

    // A stock edit opened on "b-2" is saved after a sync dropped it.
    bool edited = false;
    // Queued before the dialog is opened, because the callback runs only when the event loop
    // turns, whether that is within openEdit() or in settle(). A failed ASSERT inside it leaves
    // only the callback, so `edited` is set last and tells that the save was really reached.
    QTimer::singleShot(0, [&] {
        auto* dialog = openDialog<QuickStockEditDialog>(&balances, u"quickStockEditDialog"_s);
        ASSERT_NE(dialog, nullptr);
        // This one sync also reaches the transfer and voucher screens, which are still open on
        // "b-2". The checks after the edit look at how they took the same drop.
        downloadBranches({"b-1"});
        retype(dialog->quantityEdit(), u"7"_s);
        dialog->save();
        edited = true;
    });
    balances.openEdit(0);
    settle();
    ASSERT_TRUE(edited);
    EXPECT_EQ(balances.snackBar()->text(), u"لم يُحفظ تعديل الرصيد لأن الفرع لم يعد ضمن فروع المتجر."_s);

    // The filter and the voucher's box show the branch they now stand for.
    EXPECT_EQ(balances.branchBox()->currentData().toString(), u"b-1"_s);
    EXPECT_EQ(balances.branchBox()->currentText(), u"فرع السوق"_s);
    ASSERT_GT(balances.model()->rowCount(), 0);
    EXPECT_TRUE(balances.model()
                    ->index(0, 0)
                    .data(RecordRowDelegate::SubtitleRole)
                    .toString()
                    .contains(u"فرع السوق"_s));
    EXPECT_EQ(voucherBranch->currentData().toString(), u"b-1"_s);
    EXPECT_EQ(voucherBranch->currentText(), u"فرع السوق"_s);
    // The move keeps the counter account chosen, which the receipt then credits.
    EXPECT_EQ(counterAccount->currentData().toString(), u"acc-customers"_s);
    EXPECT_EQ(form.state().lines.at(1).accountId, u"acc-customers"_s);

    // The transfer to "b-2" is refused, the receipt goes to the branch shown.
    EXPECT_EQ(transfers.toField()->currentIndex(), -1);
    transfers.saveTransfer();
    EXPECT_EQ(transfers.snackBar()->text(), TransferMessages::receivingBranchGone);
    voucher.save();
    EXPECT_EQ(rowsOn(u"b-1"_s).value(u"vouchers.branch_id"_s), 1);

    // "b-2" comes back, is chosen for a journal voucher and dropped again.
    downloadBranches({"b-1", "b-2"});
    // The box stood at -1 after the drop, yet shows "b-2" again without a new pick. The screen
    // must therefore keep the wanted branch through the drop and put it back once a download lists
    // it.
    EXPECT_EQ(transfers.toField()->currentData().toString(), u"b-2"_s);
    form.setType(VoucherType::journal);
    form.updateLineAccount(1, u"acc-customers"_s);
    Q_EMIT voucherBranch->activated(voucherBranch->findData(u"b-2"_s));
    // Both lines get 500, so the voucher is complete when the second drop comes and the branch is
    // the only thing that changes before it is saved.
    form.updateLineAmount(0, 500);
    form.updateLineAmount(1, 500);
    ASSERT_EQ(form.state().branchId, u"b-2"_s);
    // Counted again after "b-2" returned and was picked, but before the second drop. Its equality
    // with the first count shows that neither the refused edit and transfer nor the new pick left
    // a row behind.
    const QMap<QString, qint64> onTwoAgain = rowsOn(u"b-2"_s);
    downloadBranches({"b-1"});
    EXPECT_EQ(voucherBranch->currentData().toString(), u"b-1"_s);
    voucher.save();

    // Nothing was written on "b-2" while the store lacked it; both vouchers went to "b-1".
    EXPECT_EQ(onTwoAgain, onTwo);
    EXPECT_EQ(rowsOn(u"b-2"_s), onTwo);
    EXPECT_EQ(stockOf("b-2"), twoStock);
    const QMap<QString, qint64> onOne = rowsOn(u"b-1"_s);
    // One receipt and one journal voucher make two voucher rows, and each has its own journal
    // entry, so both counts are 2.
    EXPECT_EQ(onOne.value(u"vouchers.branch_id"_s), 2);
    EXPECT_EQ(onOne.value(u"journal_entries.branch_id"_s), 2);
}

// A cashier of "b-2" signs in while the store lacks it: his sales go to the branch shown; once a
// download brings "b-2" back, to his own branch.
TEST_F(LostBranchTest, ACashierWhoseBranchComesBackSellsOnIt) {
    signInOf("b-2", {"b-1"});
    EXPECT_EQ(app().read(selectedBranchProvider).state(), u"b-1"_s);
    // Read before the download, so the notice object already exists when the selection moves and
    // can hold that move for the check below.
    const BranchMoveNotice& moves = app().read(branchMoveNoticeProvider);
    ASSERT_TRUE(app().read(workSessionsProvider).openShift(std::nullopt, 0));
    const auto sellOneTea = [&] {
        PosController& pos = app().read(posControllerProvider);
        const Product tea = app().read(productCatalogProvider).state().products.first();
        EXPECT_TRUE(pos.addProduct(tea));
        const CheckoutOutcome sale = checkoutCart(app(), QString(), u"نقدي"_s);
        // A refused checkout has no sale to read a branch from. The marker text makes it show as a
        // plain mismatch in the comparison instead of dereferencing an empty optional.
        return sale.sale ? sale.sale->branchId : u"<not recorded>"_s;
    };
    // The login's audit entry names the user's branch as the server gave it.
    const QMap<QString, qint64> onTwoBefore = rowsOn(u"b-2"_s);
    EXPECT_EQ(sellOneTea(), u"b-1"_s);
    EXPECT_EQ(rowsOn(u"b-2"_s), onTwoBefore);

    downloadBranches({"b-1", "b-2"});
    EXPECT_EQ(app().read(selectedBranchProvider).state(), u"b-2"_s);
    // The return is said as a drop is.
    const std::optional<BranchMove>& move = moves.state();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->notice(), movedNotice(u"فرع السوق"_s, u"فرع الجامعة"_s));
    // The second sale is made under the shift opened before "b-2" came back. That shift's branch
    // is still listed, so the move alone does not stop the sale; the test of a dropped shift shows
    // the other outcome.
    EXPECT_EQ(sellOneTea(), u"b-2"_s);
    QMap<QString, qint64> onTwo = rowsOn(u"b-2"_s);
    for (auto it = onTwoBefore.cbegin(); it != onTwoBefore.cend(); ++it) onTwo[it.key()] -= it.value();
    EXPECT_EQ(onTwo.value(u"sales.branch_id"_s), 1);
    EXPECT_EQ(onTwo.value(u"stock_movements.branch_id"_s), 1);
    EXPECT_EQ(onTwo.value(u"journal_entries.branch_id"_s), 1);
    EXPECT_EQ(rowsOn(u"b-1"_s).value(u"sales.branch_id"_s), 1);
    // Each branch sold one tea from its own 50, so both stand at 49. A sale booked on one branch
    // but taken from the other's stock would give 48 and 50.
    EXPECT_EQ(stockOf("b-2"), 49);
    EXPECT_EQ(stockOf("b-1"), 49);
}

// A cashier of "b-2" begins an invoice while the store lacks his branch; a download brings it
// back before he saves.
TEST_F(LostBranchTest, AnInvoiceBegunBeforeTheCashiersBranchCameBackIsRecordedOnIt) {
    signInOf("b-2", {"b-1"});
    // The selection moves by itself here: the download lists the user's own branch again, and
    // nobody picks it.
    expectInvoiceRecordedOnTwo([&] { downloadBranches({"b-1", "b-2"}); });
}

// The user picks another branch while an invoice is open.
TEST_F(LostBranchTest, AnInvoiceIsRecordedOnTheBranchPickedWhileItWasOpen) {
    signInOf("b-1", {"b-1", "b-2"});
    // The same outcome is expected as with a download, but the selection is changed directly and
    // the branch list stays the same.
    expectInvoiceRecordedOnTwo([&] { app().read(selectedBranchProvider).select(u"b-2"_s); });
}

// One kind of document a screen writes. `write` begins it while "b-2" is selected, with its
// screen or dialog open, calls `drop` (a download that drops "b-2"), saves it and checks what
// the screen says: refused in words, or recorded on "b-1", which the screen then shows.
struct DroppedBranchCase {
    // Shown by SCOPED_TRACE with a failed check, since all cases run through the same loop and
    // their line numbers alone would not always tell which one was running.
    const char* document;
    // Must call `drop` once its document is begun; the loop fails a case that never does. Counts
    // used for comparison are read before that call, because the drop itself may change what is
    // stored.
    std::function<void(const std::function<void()>& drop)> write;
};

// Runs the cases one after another on a single sign-in, so database rows, stock and the shared
// controllers carry over from case to case. For that reason the cases expect `before + 1` and not
// fixed totals, set the voucher type themselves, and must not leave a half-finished document for
// the next one.
TEST_F(LostBranchTest, EveryDocumentBegunOnABranchASyncDropsIsRefusedOrGoesWhereTheScreenShows) {
    signInOf("b-1", {"b-1", "b-2"});
    // Opened while "b-1" is selected. The sales of the cases run under this shift, and because its
    // branch is never dropped, no drop turns it into a lost one. The shift case at the end closes
    // it and leaves another open.
    ASSERT_TRUE(app().read(workSessionsProvider).openShift(std::nullopt, 0));
    const Product tea = app().read(productCatalogProvider).state().products.first();
    // A column without rows for "b-1" is missing from the map, and value() then gives 0, so the
    // first document of a kind is also counted correctly.
    const auto onOne = [&](const char* column) { return rowsOn(u"b-1"_s).value(QString::fromLatin1(column)); };
    // Reads one text straight from the database, past the controllers and what they hold in
    // memory. The query must name its column `v`; no row and a NULL both come back as an empty
    // string.
    const auto text = [&](const QString& query) {
        QString value;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            if (const auto row = sql.queryFirst(query)) value = row->optionalText(u"v"_s).value_or(QString());
        });
        return value;
    };
    const QString gone = u"لم يُحفظ تعديل الرصيد لأن الفرع لم يعد ضمن فروع المتجر."_s;

    const DroppedBranchCase cases[] = {
        {"counter sale",
         [&](const auto& drop) {
             ASSERT_TRUE(app().read(posControllerProvider).addProduct(tea));
             const qint64 before = onOne("sales.branch_id");
             drop();
             // No branch is passed to the checkout, so the sale can only take it from the app's
             // state at this moment, after the drop.
             const CheckoutOutcome sale = checkoutCart(app(), QString(), u"نقدي"_s);
             ASSERT_TRUE(sale.sale);
             EXPECT_EQ(sale.sale->branchId, u"b-1"_s);
             EXPECT_EQ(onOne("sales.branch_id"), before + 1);
         }},
        {"held cart",
         [&](const auto& drop) {
             PosController& pos = app().read(posControllerProvider);
             ASSERT_TRUE(pos.addProduct(tea));
             drop();
             // Nothing is counted on "b-1" here. The loop's check after the case shows whether
             // holding the cart wrote a row that names "b-2".
             EXPECT_TRUE(pos.holdCurrentInvoice(QString()));
         }},
        {"held sales invoice",
         [&](const auto& drop) {
             SalesController& sales = app().read(salesProvider);
             sales.addProduct(tea);
             const qint64 before = onOne("sales.branch_id");
             drop();
             // The draft itself has to move with the selection, before any save. The snapshot is
             // then written as a sales row on the draft's branch, which the count below confirms.
             EXPECT_EQ(sales.state().draft.branchId, u"b-1"_s);
             EXPECT_TRUE(sales.saveCurrentDraftSnapshot());
             EXPECT_EQ(onOne("sales.branch_id"), before + 1);
             // The draft belongs to the shared controller, so it would still hold this tea when
             // the next case adds its own. Starting a new invoice lets that case begin with an
             // empty one.
             sales.startNewInvoice();
         }},
        {"sales invoice",
         [&](const auto& drop) {
             SalesInvoiceScreen screen(app());
             screen.show();
             app().read(salesProvider).addProduct(tea);
             auto* shown = screen.findChild<QLabel*>(u"invoiceBranch"_s);
             ASSERT_NE(shown, nullptr);
             EXPECT_EQ(shown->text(), u"فرع الجامعة"_s);
             const qint64 before = onOne("sales.branch_id");
             drop();
             EXPECT_EQ(shown->text(), u"فرع السوق"_s);
             screen.findChild<QPushButton*>(u"invoiceSave"_s)->click();
             settle();
             EXPECT_EQ(screen.findChild<SnackBar*>(u"invoiceSnackBar"_s)->text(), u"تم حفظ الفاتورة بنجاح."_s);
             EXPECT_EQ(onOne("sales.branch_id"), before + 1);
         }},
        {"purchase",
         [&](const auto& drop) {
             PurchasesScreen screen(app());
             screen.show();
             app().read(purchaseProvider).addProduct(tea);
             EXPECT_EQ(screen.branchLabel()->text(), u"فرع الجامعة"_s);
             // Read just before the drop, because earlier cases have already sold tea from "b-1"
             // and its stock is no longer the downloaded 50.
             const qint64 oneStock = stockOf("b-1");
             drop();
             EXPECT_EQ(screen.branchLabel()->text(), u"فرع السوق"_s);
             screen.savePurchase();
             EXPECT_EQ(screen.snackBar()->text(), u"تم حفظ فاتورة الشراء وتحديث المخزون."_s);
             // Drafts are filtered out, since an open purchase keeps a draft row as well. The
             // highest sequence comes first and only the first row is read, so this is the branch
             // of the purchase just saved.
             EXPECT_EQ(text(u"SELECT branch_id AS v FROM purchases WHERE is_draft = 0 ORDER BY sequence DESC"_s),
                       u"b-1"_s);
             EXPECT_EQ(stockOf("b-1"), oneStock + 1);
         }},
        {"transfer",
         [&](const auto& drop) {
             InventoryTransferScreen transfers(app());
             transfers.show();
             Q_EMIT transfers.fromField()->activated(transfers.fromField()->findData(u"b-2"_s));
             Q_EMIT transfers.toField()->activated(transfers.toField()->findData(u"b-1"_s));
             ASSERT_TRUE(QTest::qWaitFor([&] { return transfers.productModel()->rowCount() == 1; }, 5000));
             transfers.addDraftItem(0);
             ASSERT_EQ(transfers.draft().size(), 1);
             drop();
             transfers.saveTransfer();
             // Here the dropped branch is the sending side, so another message is expected than in
             // the first test, where the receiving branch was gone. The transfer is refused
             // although "b-1" is still a valid destination.
             EXPECT_EQ(transfers.snackBar()->text(), TransferMessages::sendingBranchGone);
         }},
        {"receipt voucher",
         [&](const auto& drop) {
             VoucherFormScreen voucher(app());
             voucher.show();
             VoucherFormController& form = app().read(voucherFormProvider);
             // The form outlives the screen of the previous case, so the type is set anew before
             // the account and the amount, which are entered for that type.
             form.setType(VoucherType::receipt);
             auto* branch = voucher.findChild<QComboBox*>(u"voucherBranch"_s);
             Q_EMIT branch->activated(branch->findData(u"b-2"_s));
             form.setSimpleCounterpartyAccount(u"acc-customers"_s);
             form.setSimpleAmount(2000);
             const qint64 before = onOne("vouchers.branch_id");
             drop();
             EXPECT_EQ(branch->currentText(), u"فرع السوق"_s);
             voucher.save();
             EXPECT_EQ(onOne("vouchers.branch_id"), before + 1);
         }},
        {"payment voucher",
         [&](const auto& drop) {
             VoucherFormScreen voucher(app());
             voucher.show();
             VoucherFormController& form = app().read(voucherFormProvider);
             form.setType(VoucherType::payment);
             auto* branch = voucher.findChild<QComboBox*>(u"voucherBranch"_s);
             Q_EMIT branch->activated(branch->findData(u"b-2"_s));
             form.setSimpleCounterpartyAccount(u"acc-operating-expenses"_s);
             form.setSimpleAmount(700);
             const qint64 before = onOne("vouchers.branch_id");
             drop();
             EXPECT_EQ(branch->currentText(), u"فرع السوق"_s);
             voucher.save();
             EXPECT_EQ(onOne("vouchers.branch_id"), before + 1);
         }},
        {"journal voucher",
         [&](const auto& drop) {
             VoucherFormScreen voucher(app());
             voucher.show();
             VoucherFormController& form = app().read(voucherFormProvider);
             form.setType(VoucherType::journal);
             auto* branch = voucher.findChild<QComboBox*>(u"voucherBranch"_s);
             Q_EMIT branch->activated(branch->findData(u"b-2"_s));
             form.updateLineAccount(0, u"acc-operating-expenses"_s);
             form.updateLineAccount(1, u"acc-customers"_s);
             form.updateLineAmount(0, 500);
             form.updateLineAmount(1, 500);
             // The journal entry is counted here in place of the voucher row, so the case also
             // shows that the ledger side follows the branch on the screen.
             const qint64 before = onOne("journal_entries.branch_id");
             drop();
             EXPECT_EQ(branch->currentText(), u"فرع السوق"_s);
             voucher.save();
             EXPECT_EQ(onOne("journal_entries.branch_id"), before + 1);
         }},
        {"stock edit from the products screen",
         [&](const auto& drop) {
             ProductsScreen products(app(), [] { return true; });
             products.show();
             ASSERT_TRUE(QTest::qWaitFor([&] { return products.model()->rowCount() > 0; }, 5000));
             products.runAction(0, ProductRowAction::AdjustStock);
             auto* dialog = openDialog<StockAdjustDialog>(&products, u"stockAdjustDialog"_s);
             ASSERT_NE(dialog, nullptr);
             EXPECT_EQ(dialog->findChild<QLabel*>(u"branchName"_s)->text(), u"فرع الجامعة"_s);
             const qint64 oneStock = stockOf("b-1");
             drop();
             retype(dialog->quantityEdit(), u"7"_s);
             dialog->submit();
             settle();
             // A stock edit is refused and not moved to "b-1": the 7 was typed as the quantity of
             // the branch named in the dialog. The check below shows that it did not overwrite the
             // stock of "b-1" either.
             EXPECT_EQ(products.snackBar()->text(), gone);
             EXPECT_EQ(stockOf("b-1"), oneStock);
         }},
        {"stock edit from the balances report",
         [&](const auto& drop) {
             ProductBalancesScreen balances(app());
             balances.show();
             Q_EMIT balances.branchBox()->activated(balances.branchBox()->findData(u"b-2"_s));
             settle();
             ASSERT_EQ(balances.query().branchId, u"b-2"_s);
             bool edited = false;
             // The callback is queued first so that it finds the dialog once openEdit() has
             // brought it up. The drop thus comes while the dialog is open and before the new
             // quantity is typed.
             QTimer::singleShot(0, [&] {
                 auto* dialog = openDialog<QuickStockEditDialog>(&balances, u"quickStockEditDialog"_s);
                 ASSERT_NE(dialog, nullptr);
                 drop();
                 retype(dialog->quantityEdit(), u"7"_s);
                 dialog->save();
                 edited = true;
             });
             balances.openEdit(0);
             settle();
             EXPECT_TRUE(edited);
             EXPECT_EQ(balances.snackBar()->text(), gone);
         }},
        {"shortage entry from its screen",
         [&](const auto& drop) {
             ShortagesScreen screen(app());
             screen.show();
             screen.addButton()->click();
             settle();
             auto* dialog = openDialog<ShortageEntryDialog>(&screen, u"shortageEntryDialog"_s);
             ASSERT_NE(dialog, nullptr);
             // The entry is made by hand, so the item name has to be typed along with the
             // quantity. The counter case below starts from a product and types only the quantity.
             dialog->manualSegment()->click();
             retype(dialog->itemNameField(), u"سكر"_s);
             retype(dialog->quantityField(), u"3"_s);
             EXPECT_EQ(dialog->branchField()->currentText(), u"فرع الجامعة"_s);
             const qint64 before = onOne("shortage_entries.branch_id");
             drop();
             // The dialog is still open and its branch field has to change under the user's eyes.
             // The save may go to "b-1" only because the dialog now names it.
             EXPECT_EQ(dialog->branchField()->currentText(), u"فرع السوق"_s);
             dialog->submit();
             settle();
             EXPECT_EQ(screen.snackBar()->text(), u"تمت إضافة سجل النقص بنجاح."_s);
             EXPECT_EQ(onOne("shortage_entries.branch_id"), before + 1);
         }},
        {"shortage entry from the counter",
         [&](const auto& drop) {
             PosScreen counter(app());
             counter.show();
             counter.openQuickShortageEntry(tea);
             settle();
             auto* dialog = openDialog<ShortageEntryDialog>(&counter, u"shortageEntryDialog"_s);
             ASSERT_NE(dialog, nullptr);
             retype(dialog->quantityField(), u"2"_s);
             EXPECT_EQ(dialog->branchField()->currentText(), u"فرع الجامعة"_s);
             const qint64 before = onOne("shortage_entries.branch_id");
             drop();
             EXPECT_EQ(dialog->branchField()->currentText(), u"فرع السوق"_s);
             dialog->submit();
             settle();
             EXPECT_EQ(counter.notice()->text(), u"تمت إضافة شاي إلى النواقص مباشرة."_s);
             EXPECT_EQ(onOne("shortage_entries.branch_id"), before + 1);
         }},
        {"manual income",
         [&](const auto& drop) {
             ManualIncomeDialog dialog(app(), nullptr);
             EXPECT_EQ(dialog.branchField()->currentText(), u"فرع الجامعة"_s);
             dialog.amountField()->setText(u"2500"_s);
             dialog.descriptionField()->setText(u"بيع كراتين"_s);
             const qint64 before = onOne("manual_income_entries.branch_id");
             drop();
             EXPECT_EQ(dialog.branchField()->currentText(), u"فرع السوق"_s);
             dialog.submit();
             // The dialog is built without being shown or run, so its result code is the sign that
             // submit() accepted the entry. A dialog that has not been accepted gives
             // QDialog::Rejected.
             EXPECT_EQ(dialog.result(), QDialog::Accepted);
             EXPECT_EQ(onOne("manual_income_entries.branch_id"), before + 1);
         }},
        {"debt payment",
         [&](const auto& drop) {
             CustomerDebtsScreen debts(app());
             debts.show();
             const qint64 before = onOne("debt_payments.branch_id");
             bool paid = false;
             QTimer::singleShot(0, [&] {
                 auto* dialog = openDialog<DebtSettlementDialog>(&debts, u"debtSettlementDialog"_s);
                 ASSERT_NE(dialog, nullptr);
                 // "cust-2" owes 50000 in the download, so there is a debt from which the 1000 can
                 // be paid.
                 dialog->customerBox()->setCurrentIndex(dialog->customerBox()->findData(u"cust-2"_s));
                 dialog->amountEdit()->setText(u"1000"_s);
                 drop();
                 dialog->save();
                 paid = true;
             });
             debts.openSettlement(std::nullopt);
             settle();
             ASSERT_TRUE(paid);
             EXPECT_EQ(onOne("debt_payments.branch_id"), before + 1);
             // The server hears of it on the branch it is stored on.
             const QList<Json> events = db->loadOfflineEvents();
             ASSERT_FALSE(events.isEmpty());
             // The row in the database and the event waiting for the server are written separately
             // as data, so both are checked. If the event named "b-2", the server would book the
             // payment on another branch than the shop did.
             EXPECT_EQ(events.first()["payload"]["branch_id"], "b-1");
         }},
        {"debt payment from the customers screen",
         [&](const auto& drop) {
             CustomersScreen customers(app());
             customers.show();
             int row = -1;
             // The row is searched by customer id because the order of the list is not assumed and
             // earlier cases add to the customers. It stays -1 when nobody matches, which the
             // ASSERT below turns into a failure before runAction() uses it.
             for (int i = 0; i < customers.model()->rowCount(); ++i) {
                 if (customers.model()->row(i).customer.id == u"cust-2"_s) row = i;
             }
             ASSERT_GE(row, 0);
             customers.runAction(row, CustomerRowAction::Payment);
             auto* dialog = openDialog<DebtPaymentDialog>(&customers, u"debtPaymentDialog"_s);
             ASSERT_NE(dialog, nullptr);
             dialog->findChild<QLineEdit*>(u"debtPaymentAmount"_s)->setText(u"1000"_s);
             const qint64 before = onOne("debt_payments.branch_id");
             drop();
             dialog->save();
             settle();
             EXPECT_EQ(customers.snackBar()->text(), u"تم تسجيل الدفعة"_s);
             EXPECT_EQ(onOne("debt_payments.branch_id"), before + 1);
         }},
        {"quick expense",
         [&](const auto& drop) {
             const qint64 before = onOne("vouchers.branch_id");
             drop();
             // None of the values passed in is a branch, so the expense goes to the one selected
             // at the time of the call. The quick supplier payment and the quick delivery below
             // are called the same way.
             EXPECT_EQ(recordQuickExpense(app(), {1500, u"أجرة نقل"_s, u"acc-operating-expenses"_s}),
                       u"تمت إضافة الصرفية بسرعة بنجاح."_s);
             EXPECT_EQ(onOne("vouchers.branch_id"), before + 1);
         }},
        {"quick supplier payment",
         [&](const auto& drop) {
             const qint64 before = onOne("vouchers.branch_id");
             drop();
             EXPECT_EQ(recordQuickSupplierOperation(app(), {u"sup-1"_s, 2000, SupplierOperationKind::settlement}),
                       u"تم حفظ تسديد المورد بنجاح."_s);
             EXPECT_EQ(onOne("vouchers.branch_id"), before + 1);
         }},
        {"quick delivery",
         [&](const auto& drop) {
             const qint64 before = onOne("quick_deliveries.branch_id");
             drop();
             EXPECT_EQ(recordQuickDelivery(app(), {u"زبون"_s, u"07705556677"_s, u"الكرادة"_s, u"علي"_s, 3000}),
                       u"تم حفظ طلب التوصيل السريع بنجاح."_s);
             EXPECT_EQ(onOne("quick_deliveries.branch_id"), before + 1);
         }},
        {"counter sale from its screen",
         [&](const auto& drop) {
             PosScreen counter(app());
             counter.show();
             EXPECT_EQ(counter.branchLabel()->text(), u"فرع الجامعة"_s);
             ASSERT_TRUE(app().read(posControllerProvider).addProduct(tea));
             const qint64 before = onOne("sales.branch_id");
             drop();
             EXPECT_EQ(counter.branchLabel()->text(), u"فرع السوق"_s);
             // The shift stands on "b-1", which the store still lists.
             EXPECT_FALSE(counter.lostShiftLine()->isVisibleTo(&counter));
             Q_EMIT counter.cartPanel()->saveRequested();
             settle();
             EXPECT_EQ(onOne("sales.branch_id"), before + 1);
         }},
        {"account",
         [&](const auto& drop) {
             SimpleAccountsScreen accounts(app());
             accounts.show();
             accounts.openDialog(std::nullopt, std::nullopt);
             AccountDialog* dialog = accounts.dialog();
             ASSERT_NE(dialog, nullptr);
             auto* branch = dialog->findChild<QComboBox*>(u"accountBranch"_s);
             // The index is set directly here, without emitting activated. That changes what the
             // box holds, and the check after the drop shows whether the dialog replaces a choice
             // made in this way.
             branch->setCurrentIndex(branch->findData(u"b-2"_s));
             ASSERT_EQ(branch->currentText(), u"فرع الجامعة"_s);
             dialog->findChild<QLineEdit*>(u"accountName"_s)->setText(u"صندوق2"_s);
             const qint64 before = onOne("accounts.branch_id");
             drop();
             EXPECT_EQ(branch->currentText(), u"فرع السوق"_s);
             dialog->save();
             settle();
             EXPECT_EQ(onOne("accounts.branch_id"), before + 1);
         }},
        {"customer",
         [&](const auto& drop) {
             CustomersScreen customers(app());
             customers.show();
             customers.openCustomerDialog(std::nullopt);
             auto* dialog = openDialog<CustomerDialog>(&customers, u"customerDialog"_s);
             ASSERT_NE(dialog, nullptr);
             auto* branch = dialog->findChild<QComboBox*>(u"customerBranch"_s);
             branch->setCurrentIndex(branch->findData(u"b-2"_s));
             ASSERT_EQ(branch->currentText(), u"فرع الجامعة"_s);
             dialog->findChild<QLineEdit*>(u"customerName"_s)->setText(u"أبو مريم"_s);
             dialog->findChild<QLineEdit*>(u"customerPhone"_s)->setText(u"07709998877"_s);
             const qint64 before = onOne("customers.branch_id");
             const QString others =
                 text(u"SELECT group_concat(name, '|') AS v FROM (SELECT name FROM customers ORDER BY id)"_s);
             drop();
             EXPECT_EQ(branch->currentText(), u"فرع السوق"_s);
             dialog->save();
             settle();
             // No message on the screen means that no refusal was reported; the row itself is
             // checked by the two lines that follow.
             EXPECT_EQ(customers.snackBar()->text(), QString());
             EXPECT_EQ(onOne("customers.branch_id"), before + 1);
             EXPECT_EQ(text(u"SELECT branch_id AS v FROM customers WHERE name = 'أبو مريم'"_s), u"b-1"_s);
             // A customer made earlier in the same moment (the quick delivery's) is still there.
             EXPECT_EQ(text(u"SELECT group_concat(name, '|') AS v FROM (SELECT name FROM customers "
                            "WHERE name <> 'أبو مريم' ORDER BY id)"_s),
                       others);
         }},
        {"quantity in the product editor",
         [&](const auto& drop) {
             ProductsScreen products(app(), [] { return true; });
             products.show();
             ASSERT_TRUE(QTest::qWaitFor([&] { return products.model()->rowCount() > 0; }, 5000));
             products.runAction(0, ProductRowAction::Edit);
             auto* dialog = openDialog<ProductEditorDialog>(&products, u"productEditorDialog"_s);
             ASSERT_NE(dialog, nullptr);
             auto* named = dialog->findChild<QLabel*>(u"branchName"_s);
             ASSERT_NE(named, nullptr);
             EXPECT_EQ(named->text(), u"فرع الجامعة"_s);
             const auto stored = [&] {
                 // Gives the stored quantities as one text, for example "b-1=48 b-2=50". stockOf()
                 // asks the inventory controller, so this reads the table beside it and would show
                 // a write that the controller does not yet reflect.
                 return text(u"SELECT group_concat(branch_id || '=' || quantity, ' ') AS v FROM "
                             "(SELECT * FROM branch_stock WHERE product_id = 'prod-1' ORDER BY branch_id)"_s);
             };
             const qint64 oneStock = stockOf("b-1");
             const QString storedBefore = stored();
             drop();
             retype(dialog->edit("quantity"), u"7"_s);
             dialog->submit(false);
             settle();
             // Saving the product editor with a changed quantity ends in the same refusal as the
             // stock edit dialogs. The quantities of both branches must stay as they were, in the
             // controller and in the table.
             EXPECT_EQ(products.snackBar()->text(), gone);
             EXPECT_EQ(stockOf("b-1"), oneStock);
             EXPECT_EQ(stored(), storedBefore);
         }},
        {"opening and closing a shift",
         [&](const auto& drop) {
             WorkSessionsController& shifts = app().read(workSessionsProvider);
             // The shift opened at the start of the test has to be closed first, so that the
             // dialog can open a new one. The count is read after this, so that shift is not part
             // of the two expected below.
             ASSERT_TRUE(shifts.closeShift(std::nullopt, 0));
             // The signed-in user is not in the store's user list: the shift takes the selection.
             OpenWorkShiftDialog dialog(app());
             EXPECT_EQ(dialog.branchTile()->value(), u"فرع الجامعة"_s);
             const qint64 before = onOne("work_shifts.branch_id");
             drop();
             EXPECT_EQ(dialog.branchTile()->value(), u"فرع السوق"_s);
             dialog.buttons()->confirmButton()->click();
             EXPECT_EQ(dialog.result(), QDialog::Accepted);
             EXPECT_TRUE(shifts.closeShift(std::nullopt, 0));
             EXPECT_TRUE(shifts.openShift(std::nullopt, 0));
             // One shift comes from the dialog and one from the openShift() call after it; closing
             // changes a row but adds none, so the count grows by 2. The last shift stays open.
             EXPECT_EQ(onOne("work_shifts.branch_id"), before + 2);
         }},
    };

    for (const DroppedBranchCase& c : cases) {
        SCOPED_TRACE(c.document);
        // The frame round every page says the move, whatever screen or dialog is open; the
        // user's own pick moves no work and says nothing.
        DashboardShell frame(app());
        // The case before has left the store with "b-1" alone, so "b-2" must be listed again
        // before it can be selected. The user's own branch is "b-1", so its return does not move
        // the selection by itself.
        downloadBranches({"b-1", "b-2"});
        app().read(selectedBranchProvider).select(u"b-2"_s);
        ASSERT_EQ(app().read(selectedBranchProvider).state(), u"b-2"_s);
        EXPECT_EQ(frame.branchNotice()->text(), QString());
        QMap<QString, qint64> onTwo;
        bool dropped = false;
        c.write([&] {
            // Counted at the last moment before the drop, so rows that the case wrote on "b-2"
            // while it was still listed, such as a draft, are allowed for.
            onTwo = rowsOn(u"b-2"_s);
            downloadBranches({"b-1"});
            ASSERT_EQ(app().read(selectedBranchProvider).state(), u"b-1"_s);
            EXPECT_EQ(frame.branchNotice()->text(), movedNotice(u"فرع الجامعة"_s, u"فرع السوق"_s));
            // Set after the ASSERT, which would leave only this callback. A case that never
            // dropped the branch and a drop that did not move the selection both show up in the
            // check after the loop's write().
            dropped = true;
        });
        // The screens of the case are destroyed when write() returns. One more turn of the event
        // loop lets work they left queued finish before the rows are counted.
        settle();
        EXPECT_TRUE(dropped);
        // Nothing written after the drop names "b-2", in any table (the purchase draft that
        // followed the selection left it).
        const QMap<QString, qint64> after = rowsOn(u"b-2"_s);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            // Fewer rows are allowed, more are not. A draft that moved to "b-1" may bring a count
            // from 1 to 0, while a column absent from the earlier map reads as 0 there, so a
            // single new row in it fails the check.
            EXPECT_LE(it.value(), onTwo.value(it.key())) << it.key().toStdString();
        }
    }
}

// A cashier's shift opened on "b-2" stays there when a sync drops the branch: the counter says
// so, no sale on "b-1" is counted in it, and it is closed on its own branch before the next
// shift and its sales go to "b-1" together.
TEST_F(LostBranchTest, AShiftOpenOnABranchASyncDropsIsClosedThereBeforeSellingOnAnother) {
    signInOf("b-2", {"b-1", "b-2"});
    ASSERT_EQ(app().read(selectedBranchProvider).state(), u"b-2"_s);
    WorkSessionsController& shifts = app().read(workSessionsProvider);
    ASSERT_TRUE(shifts.openShift(std::nullopt, 0));
    // Copied by value, because the provider's state changes when the shift is closed, and the id,
    // number and branch are needed after that.
    const WorkShift opened = *app().read(activeWorkShiftProvider).state();
    ASSERT_EQ(opened.branchId, u"b-2"_s);
    const Product tea = app().read(productCatalogProvider).state().products.first();
    // Reads the branch from the table by shift id, since a closed shift can no longer be read from
    // the active shift provider.
    const auto shiftBranch = [&](const QString& id) {
        QString branch;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            const auto row =
                sql.queryFirst(u"SELECT branch_id AS b FROM work_shifts WHERE id = ?"_s, {id});
            if (row) branch = row->requiredText(u"b"_s);
        });
        return branch;
    };

    PosScreen counter(app());
    counter.show();
    EXPECT_EQ(counter.branchLabel()->text(), u"فرع الجامعة"_s);
    EXPECT_FALSE(counter.lostShiftLine()->isVisibleTo(&counter));
    downloadBranches({"b-1"});
    EXPECT_EQ(counter.branchLabel()->text(), u"فرع السوق"_s);
    EXPECT_TRUE(counter.lostShiftLine()->isVisibleTo(&counter));
    EXPECT_EQ(counter.lostShiftText()->text(),
              u"فترة العمل %1 مفتوحة على فرع لم يعد ضمن فروع المتجر. أغلقها قبل البيع على فرع السوق."_s
                  .arg(opened.shiftNumber));

    // A sale is refused in words and writes nothing.
    const QMap<QString, qint64> onOne = rowsOn(u"b-1"_s);
    ASSERT_TRUE(app().read(posControllerProvider).addProduct(tea));
    Q_EMIT counter.cartPanel()->saveRequested();
    settle();
    EXPECT_EQ(counter.notice()->text(),
              u"فترة العمل المفتوحة على فرع لم يعد ضمن فروع المتجر. أغلقها وافتح فترة جديدة قبل البيع."_s);
    EXPECT_EQ(rowsOn(u"b-1"_s), onOne);
    // The shift's own counter is checked beside the tables: a refused sale must not be counted in
    // the shift of the dropped branch.
    EXPECT_EQ(app().read(activeWorkShiftProvider).state()->transactionsCount, 0);
    EXPECT_EQ(stockOf("b-1"), 50);

    // Closed where it was opened; the counter asks for a new shift.
    EXPECT_TRUE(shifts.closeShift(std::nullopt, 0));
    // Closing must not carry the shift over to the selected branch. Its row still names "b-2",
    // although the store no longer lists that branch.
    EXPECT_EQ(shiftBranch(opened.id), u"b-2"_s);
    EXPECT_FALSE(app().read(activeWorkShiftProvider).state());
    // Without an active shift the selling part of the screen is hidden, though the screen itself
    // is open.
    EXPECT_FALSE(counter.counter()->isVisibleTo(&counter));

    ASSERT_TRUE(shifts.openShift(std::nullopt, 0));
    const WorkShift next = *app().read(activeWorkShiftProvider).state();
    EXPECT_EQ(next.branchId, u"b-1"_s);
    EXPECT_FALSE(counter.lostShiftLine()->isVisibleTo(&counter));
    // No product is added again: the tea put in before the refusal must still be in the cart. The
    // refusal therefore may not empty it, and this second request sells that same line, which
    // takes the stock from 50 to 49.
    Q_EMIT counter.cartPanel()->saveRequested();
    settle();
    EXPECT_EQ(rowsOn(u"b-1"_s).value(u"sales.branch_id"_s), onOne.value(u"sales.branch_id"_s) + 1);
    EXPECT_EQ(app().read(activeWorkShiftProvider).state()->transactionsCount, 1);
    EXPECT_EQ(stockOf("b-1"), 49);
}

// A writer that still names the dropped branch, as a screen that forgot to move its branch would,
// is refused by the store itself: it says it failed, and no row names the branch.
TEST_F(LostBranchTest, AWriterThatStillNamesTheDroppedBranchIsRefusedByTheStore) {
    signInOf("b-1", {"b-1", "b-2"});
    downloadBranches({"b-1"});
    // The user belongs to "b-1", so not even the login's audit entry names "b-2". Starting from no
    // rows at all lets the loop ask for an empty map after each writer instead of comparing with a
    // baseline.
    ASSERT_TRUE(rowsOn(u"b-2"_s).isEmpty());
    // Looks the customer up afresh on each call and returns a copy, so the check at the end sees
    // the current balance. If the customer were missing, the empty Customer returned would fail
    // that check.
    const auto owing = [&] {
        for (const Customer& c : app().read(customersProvider).state().customers) {
            if (c.id == u"cust-2"_s) return c;
        }
        return Customer{};
    };
    const struct {
        const char* name;
        // Returns true when the writer claims to have recorded something. The controllers are
        // called directly with "b-2", past the screens that would have moved the branch first.
        std::function<bool()> write;
    } writers[] = {
        {"debt payment",
         [&] {
             const DebtPaymentResult paid = app().read(customerDebtPaymentsProvider)
                                                .recordPayment(u"b-2"_s, owing(), QString(), 1000);
             EXPECT_EQ(paid.refusal, u"تعذر حفظ التسديد، ولم يتغير رصيد العميل."_s);
             return paid.recorded();
         }},
        {"shortage entry",
         [&] {
             ShortageEntry entry;
             entry.id = u"shortage-lost"_s;
             entry.entryNumber = u"SHR-LOST"_s;
             entry.itemName = u"شاي"_s;
             entry.quantity = 2;
             entry.isManualItem = true;
             entry.branchId = u"b-2"_s;
             entry.createdAt = env.clock().now();
             return app().read(shortagesProvider).addEntry(entry);
         }},
        {"manual income",
         [&] {
             ManualIncomeEntry entry;
             entry.id = u"income-lost"_s;
             entry.date = env.clock().now();
             entry.branchId = u"b-2"_s;
             entry.category = u"إيجار"_s;
             entry.amount = 500;
             return app().read(manualIncomeEntriesProvider).addEntry(entry);
         }},
        {"stock quantity",
         [&] {
             // setStock() has no result to return its refusal in and throws instead, so the error
             // is turned into false to fit the other writers. Only UnlistedBranchError is caught;
             // any other exception would still fail the test.
             try {
                 app().read(productInventoryProvider).setStock(u"b-2"_s, u"prod-1"_s, 7);
             } catch (const UnlistedBranchError&) {
                 return false;
             }
             return true;
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        EXPECT_FALSE(w.write());
        EXPECT_TRUE(rowsOn(u"b-2"_s).isEmpty());
    }
    // The refused payment of 1000 must not have lowered the debt in memory either, so the balance
    // is still 50000. In the same way, the stock of "b-2" reads 50 and not the 7 that was refused.
    EXPECT_EQ(owing().balance, 50000);
    EXPECT_EQ(stockOf("b-2"), 50);
}

// A quick action's dialog open over the frame hides the frame's bar, and what it records goes
// to the branch the move leads to: the move is said on the dialog as well.
TEST_F(LostBranchTest, ABranchMoveIsSaidOnTheDialogOpenOverTheFrame) {
    signInOf("b-2", {"b-1", "b-2"});
    ASSERT_EQ(app().read(selectedBranchProvider).state(), u"b-2"_s);
    DashboardShell frame(app());
    frame.show();
    QStringList told;
    // The call comes back with a task while the dialog is still open, so the test can go on and
    // sync under it. `told` is captured by reference and is declared before the task, so it
    // outlives it.
    QCoro::Task<> expense = HeaderQuickActionDialogs::showQuickExpense(
        app(), &frame, [&](const QString& text) { told << text; });
    settle();
    // The dialog is created inside the call and not handed out, so it is found as the active modal
    // window. With no such window the cast passes null on, and the ASSERT below stops the test.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);

    downloadBranches({"b-1"});
    const QString moved = movedNotice(u"فرع الجامعة"_s, u"فرع السوق"_s);
    EXPECT_EQ(frame.branchNotice()->text(), moved);
    auto* onDialog = dialog->findChild<SnackBar*>(u"branchMoveNotice"_s);
    ASSERT_NE(onDialog, nullptr);
    // isVisible() is true only when the bar and the dialog around it are both shown. Having the
    // right text is not enough, since a hidden bar could hold it too.
    EXPECT_TRUE(onDialog->isVisible());
    EXPECT_EQ(onDialog->text(), moved);

    // Rejecting ends the dialog without recording an expense. The modal window must then be gone,
    // and the callback must not have been told of anything.
    dialog->reject();
    settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(told.isEmpty());
}

}  // namespace
}  // namespace dovrel::test
