#include "features/sync/sync_fixture.h"

#include "core/database/sqlite_database.h"
#include "features/branches/application/branches_providers.h"
#include "features/pos/application/counter_checkout.h"
#include "features/pos/application/pos_providers.h"
#include "features/products/application/products_providers.h"
#include "features/purchases/application/purchases_providers.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/quick_actions/application/quick_action_recording.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"

namespace dovrel::test {
namespace {

// A store as a shop has it after a download: the server's one branch "branch-1", which is also
// the signed-in user's, its products and customers, and no users of its own (the built-in ones
// stay, the owner "admin" on the built-in main branch).
Json downloadedStore() {
    return Json::parse(R"({
        "branches": [{"id": "branch-1", "name": "الفرع الرئيسي"}],
        "categories": [{"id": "cat-1", "name_ar": "مواد غذائية"}],
        "products": [{"id": "prod-1", "name_ar": "شاي", "category_id": "cat-1", "price": 1000,
                      "cost": 750, "stock": 50},
                     {"id": "prod-2", "name_ar": "سكر", "category_id": "cat-1", "price": 2000,
                      "cost": 1500, "stock": 50}],
        "customers": [{"id": "cust-1", "name": "أبو علي", "phone": "07701112233",
                       "type": "customer", "balance": 0}],
        "payment_methods": [{"id": "pm-cash", "name": "نقدي", "is_cash": true}],
        "sync_cursor": "cursor-0"
    })");
}

class DocumentsBranchTest : public SyncTest {
protected:
    void signInToStore() {
        waitForRestore();
        Json answer = storeLoginAnswer();
        answer["user"]["username"] = "admin";
        answer["user"]["branch_id"] = "branch-1";
        answer["user"]["branch_name"] = "الفرع الرئيسي";
        server.on(u"POST"_s, u"/api/v1/auth/login"_s, Answer::json(200, answer));
        Json me = answer;
        me.erase("access_token");
        server.on(u"GET"_s, u"/api/v1/me"_s, Answer::json(200, me));
        answerBootstrap(downloadedStore());
        answerPull(Json::object());
        ASSERT_TRUE(awaitTask(auth().login(server.baseUrl(), u"admin"_s, u"pw"_s)));
        waitForSessionCheck();
        // The counter's, the purchase's and the voucher's drafts are made before the download,
        // while the new store has only the main branch.
        app().read(salesProvider);
        app().read(purchaseProvider);
        app().read(voucherFormProvider);
        awaitTask(sync().bootstrap());
        ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    }
    // The program starts again with what the store holds, before any exchange.
    void restart() {
        container.reset();
        waitForRestore();
        waitForSessionCheck(2);
    }

    Product product(const char* id) {
        for (const Product& p : app().read(productCatalogProvider).state().products) {
            if (p.id == QLatin1String(id)) return p;
        }
        ADD_FAILURE() << "no product " << id;
        return {};
    }
    qint64 stockOf(const char* branchId, const char* productId) {
        // Where the branch has no quantity yet, the product's downloaded stock stands in.
        return app().read(productInventoryProvider)
            .stockFor(QString::fromLatin1(branchId), QString::fromLatin1(productId),
                      product(productId).stock);
    }
    // The branch ids the rows of a table hold, in no particular order.
    QStringList branchesIn(const QString& table, const QString& where = u"1"_s) {
        QStringList ids;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            for (const DbRow& row :
                 sql.query(u"SELECT DISTINCT branch_id AS b FROM %1 WHERE %2"_s.arg(table, where))) {
                ids << row.optionalText(u"b"_s).value_or(u"<null>"_s);
            }
        });
        return ids;
    }
};

// Every new document goes to the branch the store has, also when a form or draft was made
// before the download or the program starts again on the downloaded list.
TEST_F(DocumentsBranchTest, NewDocumentsOfADownloadedStoreAreWrittenOnItsBranch) {
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "at the next start" : "right after the download");
        if (!restarted) {
            signInToStore();
        } else {
            restart();
        }
        EXPECT_EQ(app().read(selectedBranchProvider).state(), u"branch-1"_s);
        const qint64 teaBefore = stockOf("branch-1", "prod-1");
        const qint64 sugarBefore = stockOf("branch-1", "prod-2");

        // The work shift, a counter sale of two teas, a purchase of five sugars, a voucher
        // and a quick customer.
        if (!app().read(activeWorkShiftProvider).state()) {
            ASSERT_TRUE(app().read(workSessionsProvider).openShift(std::nullopt, 0));
        }
        PosController& pos = app().read(posControllerProvider);
        ASSERT_TRUE(pos.addProduct(product("prod-1")));
        ASSERT_TRUE(pos.setQuantity(u"prod-1"_s, 2));
        const CheckoutOutcome sale = checkoutCart(app(), QString(), u"نقدي"_s);
        ASSERT_TRUE(sale.sale.has_value()) << static_cast<int>(sale.problem);
        EXPECT_EQ(sale.sale->branchId, u"branch-1"_s);

        PurchaseController& purchases = app().read(purchaseProvider);
        purchases.addProduct(product("prod-2"));
        purchases.updateQuantity(purchases.state().draft.items.constFirst().id, 5);
        ASSERT_EQ(purchases.saveCurrentPurchase(), PurchaseSaveOutcome::saved);

        VoucherFormController& voucher = app().read(voucherFormProvider);
        voucher.setSimpleCounterpartyAccount(u"acc-customers"_s);
        voucher.setSimpleAmount(1000);
        ASSERT_TRUE(voucher.saveVoucher()) << voucher.validate().value_or(QString()).toStdString();

        const QString phone = restarted ? u"07709990002"_s : u"07709990001"_s;
        EXPECT_EQ(recordQuickCustomer(app(), {u"زبون سريع"_s, phone}),
                  u"تمت إضافة العميل بسرعة بنجاح."_s);

        const struct {
            const char* table;
            QString where;
        } written[] = {
            {"work_shifts", u"1"_s},
            {"sales", u"is_draft = 0"_s},
            {"purchases", u"is_draft = 0"_s},
            {"vouchers", u"1"_s},
            {"stock_movements", u"1"_s},
            {"journal_entries", u"1"_s},
            {"customers", u"phone LIKE '077099900%'"_s},
        };
        for (const auto& w : written) {
            SCOPED_TRACE(w.table);
            EXPECT_EQ(branchesIn(QString::fromLatin1(w.table), w.where), QStringList{u"branch-1"_s});
        }
        // The counter sold from the branch it showed, the purchase came into it.
        EXPECT_EQ(stockOf("branch-1", "prod-1"), teaBefore - 2);
        EXPECT_EQ(stockOf("branch-1", "prod-2"), sugarBefore + 5);
        EXPECT_EQ(branchesIn(u"branch_stock"_s), QStringList{u"branch-1"_s});

        // And the server is told the branch it has.
        answerPush({{"synced_ids", Json::array()}});
        awaitTask(sync().pushPendingSales());
        const Json body = requestsTo(u"/api/v1/sync/push-sales"_s).last().json();
        ASSERT_FALSE(body.at("sales").empty());
        for (const Json& pushed : body.at("sales")) EXPECT_EQ(pushed.at("branchId"), "branch-1");
    }
}

}  // namespace
}  // namespace dovrel::test
