/*
 * Runs whole downloads against the fixture's server: a test sets the answer, awaits bootstrap() or
 * pullIncremental(), then checks the tables, the stored settings and the sync state. A bootstrap
 * starts from nothing, while a pull sends the stored cursor and changes only what the answer
 * carries. The answer is checked as a whole before any of it is written. Users and roles changed
 * on this machine are held back from a download until those changes have been pushed.
 */
#include "sync_fixture.h"

#include "core/database/sqlite_database.h"
#include "features/branches/data/branch_table.h"
#include "features/products/application/products_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/sync/application/sync_providers.h"
#include "features/users/application/users_providers.h"
#include "shared/data/synced_tables.h"

namespace dovrel::test {
namespace {

// Holds every list once, with some values in awkward forms on purpose: a price sent as text, a
// stock with a fraction, a branch without code or phone, and the "all" category, which is not
// meant to be stored.
Json fullPayload() {
    return Json::parse(R"({
        "branches": [{"id": "b-1", "name": "المنصور", "code": "MN", "phone": "0770"},
                     {"id": "b-2", "name": "الكرادة"}],
        "categories": [{"id": "all", "name": "الكل"},
                       {"id": "cat-1", "name_ar": "مشروبات", "name_en": "Drinks"}],
        "products": [{"id": "p-1", "name_ar": "شاي", "category_id": "cat-1", "price": "12.5",
                      "stock": 3.9}],
        "customers": [{"id": "c-1", "name": "أبو علي", "phone": "0771", "type": "customer",
                       "balance": 1500}],
        "payment_methods": [{"id": "pm-1", "name": "نقدي", "is_cash": true}],
        "user_roles": [{"id": "seller", "name": "Seller", "permissions": ["pos.access"]}],
        "system_users": [{"id": "u-9", "name": "سارة", "username": "sara@shop.iq",
                          "role_id": "seller", "is_active": 0}],
        "customer_debt_payments": [{"id": "dp-1", "customer_id": "c-1", "customer_name": "أبو علي",
                                    "amount": 250, "paid_at": "2026-04-18T09:00:00",
                                    "branch_id": "b-1", "note": null}],
        "settings_pos": {"store_name": "متجر سارة",
                         "invoice_design": {"show_logo": true, "margins": [1.5, 2.0]}},
        "sync_cursor": "cur-1"
    })");
}

QStringList idsOf(const auto& records) {
    QStringList ids;
    for (const auto& r : records) ids << r.id;
    // Sorted, so the comparisons do not depend on the order in which a table is loaded.
    ids.sort();
    return ids;
}

class SyncBootstrapTest : public SyncTest {};

TEST_F(SyncBootstrapTest, ALoginIsFollowedByABootstrapThatFillsEveryTable) {
    waitForRestore();
    // Reading the provider sets up the link between login and sync. Nothing in this test calls
    // bootstrap() itself, so without this line no download would start.
    app().read(syncBootstrapLinkProvider);
    answerBootstrap(fullPayload());

    // A user the local list does not know yet: the first sync needs no permission.
    signIn(QStringLiteral("sara@shop.iq"));
    // There is no task to await here, so the wait polls the controller. The request count below
    // proves that a sync ran, not merely that none was running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sync().isRunning(); }, 10000));

    const auto bootstraps = requestsTo(QStringLiteral("/api/v1/sync/bootstrap"));
    ASSERT_EQ(bootstraps.size(), 1);
    EXPECT_EQ(bootstraps[0].header(QStringLiteral("Authorization")),
              QStringLiteral("Bearer server-token-1"));
    EXPECT_EQ(bootstraps[0].header(QStringLiteral("X-Store-Code")), QStringLiteral("S01"));

    EXPECT_EQ(idsOf(loadBranches(*db)), QStringList({u"b-1"_s, u"b-2"_s}));
    // The first branch loaded is b-2, which was sent without a phone; that reads back as no value,
    // not as an empty text.
    EXPECT_EQ(loadBranches(*db).constFirst().phone, std::nullopt);
    // The server's "all" category is left out of the table, yet the catalog still shows one first
    // in its own list.
    EXPECT_EQ(idsOf(loadCategories(*db)), QStringList({u"cat-1"_s}));
    EXPECT_EQ(app().read(productCatalogProvider).state().categories.constFirst().id,
              QStringLiteral("all"));
    const QList<Product> products = loadProducts(*db);
    ASSERT_EQ(products.size(), 1);
    // Sent as the text "12.5" and stored as a number.
    EXPECT_EQ(products[0].price, 12.5);
    // The 3.9 sent is cut down to 3; rounding would have given 4.
    EXPECT_EQ(products[0].stock, 3);
    // No unit was sent, so the product gets the default unit name.
    EXPECT_EQ(products[0].unitNameAr, QStringLiteral("حبة"));
    EXPECT_EQ(idsOf(loadCustomers(*db)), QStringList({u"c-1"_s}));
    const auto methods =
        db->loadOperationalRows(QStringLiteral("payment_methods"), QStringLiteral("id"));
    ASSERT_EQ(methods.size(), 1);
    EXPECT_EQ(methods[0].requiredInt(QStringLiteral("is_cash")), 1);

    EXPECT_EQ(stored("user_roles_records").at(0).at("id"), "seller");
    ASSERT_EQ(stored("users_records").size(), 1u);
    EXPECT_EQ(stored("users_records").at(0).at("username"), "sara@shop.iq");
    EXPECT_EQ(stored("users_records").at(0).at("is_active"), true);
    db->runInOperationalTransaction([](SqliteDatabase& sql) {
        EXPECT_EQ(sql.query(QStringLiteral("SELECT id FROM debt_payments")),
                  (QList<DbRow>{{{QStringLiteral("id"), QStringLiteral("dp-1")}}}));
    });
    EXPECT_EQ(stored("store_name"), "متجر سارة");
    // The nested object is stored whole. Its text is compared so that 2.0 turning into 2 would be
    // noticed.
    EXPECT_EQ(stored("invoice_design").dump(), R"({"show_logo":true,"margins":[1.5,2.0]})");

    const TimePoint now = env.clock().now();
    EXPECT_EQ(syncStateValue("cursor"), QStringLiteral("cur-1"));
    EXPECT_EQ(syncStateValue("last_sync_at"), toIsoLocal(now));
    // In the store an empty text stands for no error, while the state checked below holds no value
    // at all.
    EXPECT_EQ(syncStateValue("last_sync_error"), QString());
    EXPECT_EQ(sync().state(), (SyncState{SyncRuntimeStatus::ready, now, std::nullopt, u"cur-1"_s}));
    EXPECT_EQ(app().read(syncStatusProvider).state(), SyncRuntimeStatus::ready);
}

TEST_F(SyncBootstrapTest, AMalformedPayloadFailsBeforeAnythingIsWritten) {
    signIn();
    // A good download first, so there are a branch and a cursor that the bad one could damage.
    answerBootstrap({{"branches", {{{"id", "b-1"}, {"name", "المنصور"}}}}, {"sync_cursor", "c-1"}});
    awaitTask(sync().bootstrap());
    ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);

    // Good lists before and after the bad one: none of them may land.
    Json bad = fullPayload();
    // A text where a list belongs. The branches, products and settings around it are valid, so if
    // lists were written as they are read, some would land.
    bad["customers"] = "oops";
    bad["sync_cursor"] = "c-2";
    answerBootstrap(bad);
    awaitTask(sync().bootstrap());

    // The message ends with the key that could not be read.
    const QString message =
        QStringLiteral("بيانات المزامنة الواردة من الخادم غير صالحة: customers");
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed);
    EXPECT_EQ(sync().state().lastError, message);
    // The cursor stays at the last download that was applied. Moving it to c-2 would make later
    // pulls skip data that was never stored.
    EXPECT_EQ(sync().state().cursor, QStringLiteral("c-1"));
    EXPECT_EQ(syncStateValue("last_sync_error"), message);
    EXPECT_EQ(syncStateValue("cursor"), QStringLiteral("c-1"));
    // Only b-1 from the first download: the bad answer also held b-2, a product and a store name,
    // and none of them may appear.
    EXPECT_EQ(idsOf(loadBranches(*db)), QStringList({u"b-1"_s}));
    EXPECT_TRUE(loadProducts(*db).isEmpty());
    EXPECT_FALSE(db->loadPosSettings().contains("store_name"));
}

// The settings records built before a download (an open settings screen) read what it stored,
// so a later save of one field keeps what the server sent in the others.
TEST_F(SyncBootstrapTest, SettingsRecordsReadWhatADownloadStored) {
    signIn();
    // Builds the four controllers before the download, while the store still lacks the server's
    // values. Made afterwards, they would read the new values anyway and the test would show
    // nothing.
    app().read(storeSettingsProvider);
    app().read(operationalSettingsProvider);
    app().read(systemPreferencesProvider);
    app().read(invoiceDesignSettingsProvider);
    answerBootstrap({{"settings_pos",
                      {{"store_name", "متجر الخادم"},
                       {"store_phone", "0780"},
                       {"allow_negative_stock_sales", true},
                       {"system_date_format", "dd/MM/yyyy"},
                       {"invoice_show_logo", false}}},
                     {"sync_cursor", "c-1"}});
    awaitTask(sync().bootstrap());
    ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    StoreSettingsController& store = app().read(storeSettingsProvider);
    OperationalSettingsController& operational = app().read(operationalSettingsProvider);
    SystemPreferencesController& system = app().read(systemPreferencesProvider);
    InvoiceDesignSettingsController& invoice = app().read(invoiceDesignSettingsProvider);
    EXPECT_EQ(store.state().storeName, u"متجر الخادم"_s);
    EXPECT_EQ(store.state().phone, u"0780"_s);
    EXPECT_TRUE(operational.state().allowNegativeStockSales);
    EXPECT_EQ(system.state().dateFormat, u"dd/MM/yyyy"_s);
    EXPECT_FALSE(invoice.state().showLogo);

    // Each save starts from the controller's present record and changes one field. Had the record
    // still held the old values, saving it would put them back over the server's.
    StoreSettings email = store.state();
    email.email = u"shop@example.iq"_s;
    ASSERT_TRUE(store.save(email));
    // This controller takes only the fields to change, where the other three take a whole record.
    ASSERT_TRUE(operational.update({.includeCreditSalesInDailyIncome = true}));
    SystemPreferences welcome = system.state();
    welcome.welcomeMessage = u"أهلا"_s;
    ASSERT_TRUE(system.save(welcome));
    InvoiceDesignSettings header = invoice.state();
    header.headerText = u"فاتورة"_s;
    ASSERT_TRUE(invoice.save(header));

    // Each group must now hold both the server's values and the field saved here.
    EXPECT_EQ(stored("store_name"), "متجر الخادم");
    EXPECT_EQ(stored("store_phone"), "0780");
    EXPECT_EQ(stored("store_email"), "shop@example.iq");
    EXPECT_EQ(stored("allow_negative_stock_sales"), true);
    EXPECT_EQ(stored("include_credit_sales_in_daily_income"), true);
    EXPECT_EQ(stored("system_date_format"), "dd/MM/yyyy");
    EXPECT_EQ(stored("system_welcome_message"), "أهلا");
    EXPECT_EQ(stored("invoice_show_logo"), false);
}

TEST_F(SyncBootstrapTest, CursorsOfBootstrapAndPull) {
    signIn();
    answerBootstrap({{"branches", {{{"id", "b-1"}, {"name", "المنصور"}}}},
                     {"settings_pos", {{"store_name", "قديم"}, {"currency_code", "IQD"}}},
                     {"sync_cursor", "c-1"}});
    awaitTask(sync().bootstrap());

    // Every pull has to send the cursor that the step before it left: the bootstrap's c-1 first,
    // then c-2 twice. A null cursor in an answer counts the same as a missing one.
    const struct {
        Json answer;
        const char* sentCursor;
        const char* cursorAfter;
    } pulls[] = {
        {{{"products", {{{"id", "p-1"}, {"name", "شاي"}}}},
          {"settings_pos", {{"store_name", "جديد"}}},
          {"sync_cursor", "c-2"}},
         "c-1",
         "c-2"},
        {{{"products", Json::array()}}, "c-2", "c-2"},  // no cursor: it stays
        {{{"settings_pos", Json::object()}, {"sync_cursor", nullptr}}, "c-2", "c-2"},
    };
    int sent = 0;
    for (const auto& pull : pulls) {
        answerPull(pull.answer);
        awaitTask(sync().pullIncremental());
        const auto requests = requestsTo(QStringLiteral("/api/v1/sync/pull"));
        // Exactly one request for each pull; the counter goes up here, so it is 1 during the
        // checks of the first pull.
        ASSERT_EQ(requests.size(), ++sent);
        EXPECT_EQ(requests.last().json().dump(), Json({{"cursor", pull.sentCursor}}).dump());
        EXPECT_EQ(sync().state().status, SyncRuntimeStatus::ready);
        EXPECT_EQ(sync().state().cursor, QString::fromLatin1(pull.cursorAfter));
        EXPECT_EQ(syncStateValue("cursor"), QString::fromLatin1(pull.cursorAfter));
        if (sent == 1) {
            // Only the keys it carries: the branches stay, one setting changes.
            EXPECT_EQ(idsOf(loadBranches(*db)), QStringList({u"b-1"_s}));
            EXPECT_EQ(idsOf(loadProducts(*db)), QStringList({u"p-1"_s}));
            EXPECT_EQ(stored("store_name"), "جديد");
            EXPECT_EQ(stored("currency_code"), "IQD");
        }
    }
    // The second pull carried an empty product list, which removed p-1. A key that is absent
    // leaves its table alone, as the branches showed after the first pull.
    EXPECT_TRUE(loadProducts(*db).isEmpty());

    // A bootstrap without a cursor starts over from none.
    answerBootstrap({{"products", Json::array()}});
    awaitTask(sync().bootstrap());
    // Unlike a pull, a bootstrap without a cursor clears the stored one.
    EXPECT_EQ(sync().state().cursor, QString());
    EXPECT_EQ(syncStateValue("cursor"), QString());
    answerPull(Json::object());
    awaitTask(sync().pullIncremental());
    // With no cursor stored, the pull sends an empty text; the key is not left out.
    EXPECT_EQ(requestsTo(QStringLiteral("/api/v1/sync/pull")).last().json().dump(),
              R"({"cursor":""})");
}

TEST_F(SyncBootstrapTest, UsersAndRolesWithUnpushedChangesStayUntilPushed) {
    signIn();
    // The password change and the copied role each leave one event waiting for the server; these
    // are the 2 counted at the end.
    app().read(usersProvider).changePassword(QStringLiteral("user-1"), QStringLiteral("4321"));
    app().read(userRolesProvider).duplicateRole(QStringLiteral("cashier"));
    // Whole copies of the stored records, so that any change the download makes to them is seen.
    const Json usersBefore = stored("users_records");
    const Json rolesBefore = stored("user_roles_records");
    Json payload = fullPayload();
    payload["system_users"][0]["username"] = "admin";  // keeps the signed-in user's rights
    payload["user_roles"][0]["permissions"] = {"sync.access"};
    payload["system_users"][0]["role_id"] = "seller";
    answerBootstrap(payload);
    // The push that goes first fails, so the changes still wait.
    answer("POST", "/api/v1/sync/push-sales", Answer::json(503, {{"message", "صيانة"}}));

    // The bootstrap pushes what waits before it downloads. That push gets the 503, but the
    // download still goes ahead with everything except users and roles.
    awaitTask(sync().bootstrap());
    // Reported as failed, with the server's own message, although most of the download was stored.
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed);
    EXPECT_EQ(sync().state().lastError, QStringLiteral("صيانة"));
    EXPECT_EQ(stored("users_records"), usersBefore);
    EXPECT_EQ(stored("user_roles_records"), rolesBefore);
    EXPECT_EQ(idsOf(loadCustomers(*db)), QStringList({u"c-1"_s}));  // the rest applied

    answerPush({{"synced_ids", Json::array()}});
    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 2);  // the two events
    // Nothing waits any more, so the same answer that was held back before now replaces the users
    // and roles.
    awaitTask(sync().bootstrap());
    EXPECT_EQ(stored("users_records").at(0).at("id"), "u-9");
    EXPECT_EQ(stored("user_roles_records").at(0).at("id"), "seller");
}

}  // namespace
}  // namespace dovrel::test
