#include "features/sync/sync_fixture.h"

#include "core/database/sqlite_database.h"
#include "core/theme/app_theme.h"
#include "features/branches/application/branches_providers.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace dovrel::test {
namespace {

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
    Json store = Json::parse(R"({
        "categories": [{"id": "cat-1", "name_ar": "مواد غذائية"}],
        "products": [{"id": "prod-1", "name_ar": "شاي", "category_id": "cat-1", "price": 1000,
                      "cost": 750, "stock": 50}],
        "customers": [{"id": "cust-1", "name": "أبو علي", "phone": "07701112233",
                       "type": "customer", "balance": 0}],
        "payment_methods": [{"id": "pm-cash", "name": "نقدي", "is_cash": true}],
        "sync_cursor": "cursor-0"
    })");
    store["branches"] = branchList(branches);
    return store;
}

// A store whose server drops the branch "b-2" between two syncs and brings it back later.
class LostBranchTest : public SyncTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        answerPush({{"synced_ids", Json::array()}});
    }

    // Signs in as a user of the given branch; the first download lists `branches`.
    void signInOf(const char* userBranch, std::initializer_list<const char*> branches) {
        waitForRestore();
        Json answer = storeLoginAnswer();
        answer["user"]["username"] = "admin";
        answer["user"]["branch_id"] = userBranch;
        answer["user"]["branch_name"] = "";
        server.on(u"POST"_s, u"/api/v1/auth/login"_s, Answer::json(200, answer));
        Json me = answer;
        me.erase("access_token");
        server.on(u"GET"_s, u"/api/v1/me"_s, Answer::json(200, me));
        answerBootstrap(shopDownload(branches));
        answerPull(Json::object());
        ASSERT_TRUE(awaitTask(auth().login(server.baseUrl(), u"admin"_s, u"pw"_s)));
        waitForSessionCheck();
        awaitTask(sync().bootstrap());
        ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    }
    // The next sync brings the branch list `branches`.
    void downloadBranches(std::initializer_list<const char*> branches) {
        answerPull({{"branches", branchList(branches)}, {"sync_cursor", "cursor-" + std::to_string(++pulls)}});
        awaitTask(sync().pullIncremental());
        ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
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
                const qint64 n = sql.queryFirst(u"SELECT count(*) AS n FROM %1 WHERE %2 = ?"_s.arg(table, name),
                                                {branchId})
                                     ->requiredInt(u"n"_s);
                if (n > 0) rows.insert(table + u'.' + name, n);
            }
        });
        return rows;
    }
    qint64 stockOf(const char* branchId) {
        return app().read(productInventoryProvider).stockFor(QString::fromLatin1(branchId), u"prod-1"_s, 50);
    }

    // An invoice of one tea is begun on the screen while "b-1" is selected; `moveToTwo` moves
    // the selection to "b-2" with the invoice open, then the invoice is saved. The screen shows
    // "b-2" and the sale, its stock movement and its journal entry are written on it.
    void expectInvoiceRecordedOnTwo(const std::function<void()>& moveToTwo) {
        ASSERT_EQ(app().read(selectedBranchProvider).state(), u"b-1"_s);
        ASSERT_TRUE(app().read(workSessionsProvider).openShift(std::nullopt, 0));
        SalesInvoiceScreen screen(app());
        screen.show();
        auto* shown = screen.findChild<QLabel*>(u"invoiceBranch"_s);
        auto* save = screen.findChild<QPushButton*>(u"invoiceSave"_s);
        ASSERT_TRUE(shown && save);
        const Product tea = app().read(productCatalogProvider).state().products.first();
        app().read(salesProvider).addProduct(tea);
        EXPECT_EQ(shown->text(), u"فرع السوق"_s);
        const QMap<QString, qint64> onOne = rowsOn(u"b-1"_s);
        const QMap<QString, qint64> onTwoBefore = rowsOn(u"b-2"_s);

        moveToTwo();
        ASSERT_EQ(app().read(selectedBranchProvider).state(), u"b-2"_s);
        EXPECT_EQ(shown->text(), u"فرع الجامعة"_s);
        save->click();
        settle();
        EXPECT_EQ(screen.findChild<SnackBar*>(u"invoiceSnackBar"_s)->text(),
                  u"تم حفظ الفاتورة بنجاح."_s);

        QMap<QString, qint64> onTwo = rowsOn(u"b-2"_s);
        for (auto it = onTwoBefore.cbegin(); it != onTwoBefore.cend(); ++it) {
            onTwo[it.key()] -= it.value();
        }
        EXPECT_EQ(onTwo.value(u"sales.branch_id"_s), 1);
        EXPECT_EQ(onTwo.value(u"stock_movements.branch_id"_s), 1);
        EXPECT_EQ(onTwo.value(u"journal_entries.branch_id"_s), 1);
        EXPECT_EQ(rowsOn(u"b-1"_s), onOne);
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
    Q_EMIT transfers.toField()->activated(transfers.toField()->findData(u"b-2"_s));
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
    VoucherFormController& form = app().read(voucherFormProvider);
    form.setSimpleAmount(1000);
    ASSERT_EQ(form.state().branchId, u"b-2"_s);
    auto* counterAccount = voucher.findChild<QComboBox*>(u"voucherCounterpartyAccount"_s);
    ASSERT_NE(counterAccount, nullptr);
    Q_EMIT counterAccount->activated(counterAccount->findData(u"acc-customers"_s));

    const QMap<QString, qint64> onTwo = rowsOn(u"b-2"_s);
    const qint64 twoStock = stockOf("b-2");

    // A stock edit opened on "b-2" is saved after a sync dropped it.
    bool edited = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = openDialog<QuickStockEditDialog>(&balances, u"quickStockEditDialog"_s);
        ASSERT_NE(dialog, nullptr);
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
    EXPECT_EQ(transfers.toField()->currentData().toString(), u"b-2"_s);
    form.setType(VoucherType::journal);
    form.updateLineAccount(1, u"acc-customers"_s);
    Q_EMIT voucherBranch->activated(voucherBranch->findData(u"b-2"_s));
    form.updateLineAmount(0, 500);
    form.updateLineAmount(1, 500);
    ASSERT_EQ(form.state().branchId, u"b-2"_s);
    const QMap<QString, qint64> onTwoAgain = rowsOn(u"b-2"_s);
    downloadBranches({"b-1"});
    EXPECT_EQ(voucherBranch->currentData().toString(), u"b-1"_s);
    voucher.save();

    // Nothing was written on "b-2" while the store lacked it; both vouchers went to "b-1".
    EXPECT_EQ(onTwoAgain, onTwo);
    EXPECT_EQ(rowsOn(u"b-2"_s), onTwo);
    EXPECT_EQ(stockOf("b-2"), twoStock);
    const QMap<QString, qint64> onOne = rowsOn(u"b-1"_s);
    EXPECT_EQ(onOne.value(u"vouchers.branch_id"_s), 2);
    EXPECT_EQ(onOne.value(u"journal_entries.branch_id"_s), 2);
}

// A cashier of "b-2" signs in while the store lacks it: his sales go to the branch shown; once a
// download brings "b-2" back, to his own branch.
TEST_F(LostBranchTest, ACashierWhoseBranchComesBackSellsOnIt) {
    signInOf("b-2", {"b-1"});
    EXPECT_EQ(app().read(selectedBranchProvider).state(), u"b-1"_s);
    ASSERT_TRUE(app().read(workSessionsProvider).openShift(std::nullopt, 0));
    const auto sellOneTea = [&] {
        PosController& pos = app().read(posControllerProvider);
        const Product tea = app().read(productCatalogProvider).state().products.first();
        EXPECT_TRUE(pos.addProduct(tea));
        const CheckoutOutcome sale = checkoutCart(app(), QString(), u"نقدي"_s);
        return sale.sale ? sale.sale->branchId : u"<not recorded>"_s;
    };
    // The login's audit entry names the user's branch as the server gave it.
    const QMap<QString, qint64> onTwoBefore = rowsOn(u"b-2"_s);
    EXPECT_EQ(sellOneTea(), u"b-1"_s);
    EXPECT_EQ(rowsOn(u"b-2"_s), onTwoBefore);

    downloadBranches({"b-1", "b-2"});
    EXPECT_EQ(app().read(selectedBranchProvider).state(), u"b-2"_s);
    EXPECT_EQ(sellOneTea(), u"b-2"_s);
    QMap<QString, qint64> onTwo = rowsOn(u"b-2"_s);
    for (auto it = onTwoBefore.cbegin(); it != onTwoBefore.cend(); ++it) onTwo[it.key()] -= it.value();
    EXPECT_EQ(onTwo.value(u"sales.branch_id"_s), 1);
    EXPECT_EQ(onTwo.value(u"stock_movements.branch_id"_s), 1);
    EXPECT_EQ(onTwo.value(u"journal_entries.branch_id"_s), 1);
    EXPECT_EQ(rowsOn(u"b-1"_s).value(u"sales.branch_id"_s), 1);
    EXPECT_EQ(stockOf("b-2"), 49);
    EXPECT_EQ(stockOf("b-1"), 49);
}

// A cashier of "b-2" begins an invoice while the store lacks his branch; a download brings it
// back before he saves.
TEST_F(LostBranchTest, AnInvoiceBegunBeforeTheCashiersBranchCameBackIsRecordedOnIt) {
    signInOf("b-2", {"b-1"});
    expectInvoiceRecordedOnTwo([&] { downloadBranches({"b-1", "b-2"}); });
}

// The user picks another branch while an invoice is open.
TEST_F(LostBranchTest, AnInvoiceIsRecordedOnTheBranchPickedWhileItWasOpen) {
    signInOf("b-1", {"b-1", "b-2"});
    expectInvoiceRecordedOnTwo([&] { app().read(selectedBranchProvider).select(u"b-2"_s); });
}

}  // namespace
}  // namespace dovrel::test
