/*
 * Runs whole syncs against the fake server and checks that work recorded at the counter is neither
 * lost nor sent twice, and that a bad answer leaves the stored data as it was. A test opens a
 * store, records sales, payments or other records, scripts the server's replies, then starts a
 * push, a pull or a bootstrap. The outcome is compared in the controllers' state, in the local
 * database and in the requests the server got. Resetting the container stands for the program
 * ending, after which the stored data must carry on. The last two suites check the message made
 * from a run's report, first through failed runs and then from reports built by hand.
 */
#include "sync_fixture.h"

#include "core/database/sqlite_database.h"
#include "core/network/api_client.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/data/branch_table.h"
#include "features/customers/application/customers_providers.h"
#include "features/pos/application/counter_checkout.h"
#include "features/pos/application/pos_providers.h"
#include "features/products/application/products_providers.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/sync/application/sync_failure.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/sync/data/sync_push_batch.h"
#include "features/users/application/users_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "shared/data/customer_debt_payment_json.h"
#include "shared/data/synced_tables.h"

#include <algorithm>
#include <string>

namespace dovrel::test {
namespace {

// The store as the server holds it: one branch, two products, two customers without debt.
Json serverStore() {
    // Later tests lean on these values: the tea's price of 2500 becomes a debt of 2500, both
    // balances start at 0, and "c-1" is the cursor that must still stand after a failed download.
    return Json::parse(R"({
        "branches": [{"id": "branch-main", "name": "الرئيسي"}],
        "categories": [{"id": "drinks", "name_ar": "مشروبات"}],
        "products": [{"id": "p-tea", "name_ar": "شاي", "category_id": "drinks", "price": 2500,
                      "stock": 40},
                     {"id": "p-cola", "name_ar": "كولا", "category_id": "drinks", "price": 1000,
                      "stock": 40}],
        "customers": [{"id": "c-ali", "name": "علي", "phone": "0770", "balance": 0},
                      {"id": "c-huda", "name": "هدى", "phone": "0771", "balance": 0}],
        "sync_cursor": "c-1"
    })");
}

// Opens the store and looks at both copies of its data: product() and customer() read what the
// controllers hold, while storedBalance(), jobKeys() and jobStatuses() read the database. A test
// that compares both shows that screen and storage agree.
class SyncLocalWorkTest : public SyncTest {
protected:
    // Signed in, with the server's store downloaded and a shift open.
    void openStore() {
        // The replies must be in place before the bootstrap asks for them. The empty object is a
        // valid pull answer that brings nothing, so a test that runs bootstrapAndPull() needs no
        // pull reply of its own. This bootstrap is also the first entry of syncRequests().
        signIn();
        answerBootstrap(serverStore());
        answerPull(Json::object());
        awaitTask(sync().bootstrap());
        ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
        ASSERT_TRUE(app().read(workSessionsProvider).openShift(std::nullopt, 0));
    }

    // One of the product at the sales controller, for the customer (cash when none), on credit
    // when asked; recorded.
    Sale sell(const char* productId, const char* customerId = nullptr, bool credit = false) {
        SalesController& sales = app().read(salesProvider);
        sales.addProduct(product(productId));
        if (customerId) sales.setCustomer(customer(customerId));
        if (credit) sales.setPaymentMethod(QStringLiteral("credit"), QStringLiteral("آجل"));
        env.clock().advance(std::chrono::seconds(1));  // jobs sort by their time
        const std::optional<Sale> sale = sales.saveCurrentSaleAndReturn();
        // GoogleTest's ASSERT macros need a function that returns void, so this is an EXPECT, and
        // a default Sale is returned when nothing was saved.
        EXPECT_TRUE(sale.has_value());
        return sale.value_or(Sale{});
    }

    Product product(const char* id) {
        for (const Product& p : app().read(productCatalogProvider).state().products) {
            if (p.id == QLatin1String(id)) return p;
        }
        // The failure is recorded and the test goes on with an empty record, whose price of a
        // default Product then usually fails the next comparison too.
        ADD_FAILURE() << "no product " << id;
        return {};
    }
    Customer customer(const char* id) {
        for (const Customer& c : app().read(customersProvider).state().customers) {
            if (c.id == QLatin1String(id)) return c;
        }
        ADD_FAILURE() << "no customer " << id;
        return {};
    }
    double storedBalance(const char* id) {
        for (const Customer& c : loadCustomers(*db)) {
            if (c.id == QLatin1String(id)) return c.balance;
        }
        // Stands for a customer that is not stored. No test here expects a balance of -1, so a
        // missing row fails the comparison.
        return -1;
    }
    // A job's id doubles as the idempotency key of its sale in the push, and it is what the
    // server's synced_ids names. That is why tests build their push replies from this list.
    QStringList jobKeys() {
        QStringList keys;
        for (const OfflineSyncJob& job : fetchJobs(*db)) keys << job.id;
        return keys;
    }
    QList<SyncQueueStatus> jobStatuses() {
        QList<SyncQueueStatus> statuses;
        for (const OfflineSyncJob& job : fetchJobs(*db)) statuses << job.status;
        return statuses;
    }
    // The push counts from 0 in the order the requests came, and must be below pushes().
    QStringList pushedKeys(int push) {
        QStringList keys;
        const Json body = requestsTo(QStringLiteral("/api/v1/sync/push-sales")).at(push).json();
        for (const Json& sale : body.at("sales")) {
            keys << QString::fromStdString(sale.at("idempotency_key").get<std::string>());
        }
        return keys;
    }
    qsizetype pushes() { return requestsTo(QStringLiteral("/api/v1/sync/push-sales")).size(); }

    // Sorted, so comparisons don't depend on the order of the records; expected lists must be
    // written in sorted order too. Duplicates stay in, so a record listed twice shows up as two
    // entries.
    static QStringList ids(const auto& records) {
        QStringList found;
        for (const auto& r : records) found << r.id;
        found.sort();
        return found;
    }
    static Json texts(const QStringList& list) {
        Json out = Json::array();
        for (const QString& text : list) out.push_back(text.toStdString());
        return out;
    }
    // Takes the list by value, so the caller's own list keeps its order.
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }
};

// Three sales, one of them made in offline mode, wait as three jobs and leave in a single push.
// Once the server has confirmed their keys, a second run has nothing to send.
TEST_F(SyncLocalWorkTest, EverySaleReachesTheServerOnceInOneRequest) {
    openStore();
    sell("p-tea");
    sell("p-cola", "c-ali");
    // A sale made in offline mode must join the same queue as the two before it, which is why
    // three keys are expected below.
    app().read(offlineModeProvider).set(true);
    sell("p-tea");
    app().read(offlineModeProvider).set(false);
    const QStringList keys = jobKeys();
    ASSERT_EQ(keys.size(), 3);
    answerPush({{"synced_ids", texts(keys)}});

    const SyncRunReport first = awaitTask(sync().bootstrapAndPull());
    ASSERT_EQ(pushes(), 1);
    // Compared without sorting: the push carries the sales in the order of their jobs, which is
    // the order they were made.
    EXPECT_EQ(pushedKeys(0), keys);
    EXPECT_EQ(jobStatuses(), QList<SyncQueueStatus>(3, SyncQueueStatus::synced));
    // Sent before anything was downloaded.
    EXPECT_EQ(syncRequests().mid(1), QStringList({u"/api/v1/sync/push-sales"_s,
                                                  u"/api/v1/sync/bootstrap"_s,
                                                  u"/api/v1/sync/pull"_s}));
    EXPECT_EQ(first.salesSent, 3);
    EXPECT_EQ(first.salesConfirmed, 3);
    EXPECT_EQ(syncRunMessage(first, u"تم"_s), u"عدد المبيعات المرسلة إلى الخادم: 3. تم"_s);
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::ready);

    // All jobs are synced now, so the run makes no push request at all and the count stays at 1.
    const SyncRunReport second = awaitTask(sync().bootstrapAndPull());
    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(second.push, SyncRunReport::Push::nothingWaited);
    EXPECT_EQ(syncRunMessage(second, u"تم"_s), SyncRunReport::nothingWaitedMessage + u" تم"_s);
}

// The server still reports a balance of 0 for both customers while a credit sale and a debt
// payment wait here. Taking that 0 would lose the debt on this machine, so the balance recorded
// here must hold until a push goes through.
TEST_F(SyncLocalWorkTest, ADebtTheServerHasNotConfirmedSurvivesADownload) {
    openStore();
    // One tea on credit raises the balance from 0 to its price, 2500.
    sell("p-tea", "c-ali", /*credit=*/true);
    ASSERT_EQ(customer("c-ali").balance, 2500);
    // A debt payment of Huda's that waits too: her balance is kept as well.
    ASSERT_TRUE(app().read(customersProvider).adjustBalance(QStringLiteral("c-huda"), -300));
    // The event is written straight to the database, so nothing else changes the balance; the
    // adjustment by -300 above does the other half of what a payment of 300 means.
    db->addOfflineEvent(QStringLiteral("debt-pay-1"),
                        {{"id", "debt-pay-1"}, {"customer_id", "c-huda"}, {"amount", 300.0}},
                        QStringLiteral("customer_debt_payment_recorded"));
    // The new name comes with the old balance of 0. It shows that the download is applied to the
    // record and that just the balance is held back.
    Json renamed = serverStore();
    renamed["customers"][0]["name"] = "علي حسن";
    answerBootstrap(renamed);
    answer("POST", "/api/v1/sync/push-sales",
           Answer::json(500, {{"message", "الخادم مشغول"}}));

    // A failed push doesn't stop the run: the download still follows and succeeds, so the report
    // holds a push failure and no download failure.
    const SyncRunReport failed = awaitTask(sync().bootstrap());
    EXPECT_EQ(failed.push, SyncRunReport::Push::failed);
    EXPECT_FALSE(failed.downloadFailure);
    // The job stays in the queue as failed and the event stays stored, so the next run can send
    // both.
    EXPECT_EQ(jobStatuses(), QList<SyncQueueStatus>({SyncQueueStatus::failed}));
    EXPECT_EQ(db->loadOfflineEvents().size(), 1);
    // The rest of the server's record applies; the balance stays the one recorded here.
    EXPECT_EQ(customer("c-ali").name, u"علي حسن"_s);
    EXPECT_EQ(customer("c-ali").balance, 2500);
    EXPECT_EQ(storedBalance("c-ali"), 2500);
    EXPECT_EQ(customer("c-huda").balance, -300);
    EXPECT_EQ(storedBalance("c-huda"), -300);
    // The push's failure is still what the header shows.
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed);
    EXPECT_EQ(sync().state().lastError, u"الخادم مشغول"_s);
    EXPECT_EQ(syncRunMessage(failed, u"تم"_s),
              u"تعذر إرسال المبيعات وتسديدات الديون إلى الخادم: الخادم مشغول. تم تحديث بيانات "
              u"المتجر من الخادم."_s);

    // Once the server has the sale and the payment, its balances hold.
    answerPush({{"synced_ids", texts(jobKeys())}});
    // 2000 differs from the 2500 held here on purpose: equal numbers could not show whose balance
    // was taken.
    Json confirmed = serverStore();
    confirmed["customers"][0]["balance"] = 2000;
    confirmed["customers"][1]["balance"] = 0;
    answerBootstrap(confirmed);
    awaitTask(sync().bootstrap());
    EXPECT_EQ(jobStatuses(), QList<SyncQueueStatus>({SyncQueueStatus::synced}));
    EXPECT_EQ(customer("c-ali").balance, 2000);
    EXPECT_EQ(storedBalance("c-ali"), 2000);
    // The waiting payment no longer protects the balance, so it goes from -300 to the server's 0.
    EXPECT_EQ(customer("c-huda").balance, 0);
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::ready);
}

// A pull runs after a push that failed: a payment recorded here whose event still waits stays
// listed, on the debts screen and the customer's statement, beside the server's; once sent, the
// server's list names it and it is listed once.
TEST_F(SyncLocalWorkTest, ADebtPaymentWaitingToBeSentStaysListedThroughAPull) {
    openStore();
    sell("p-tea", "c-ali", /*credit=*/true);
    CustomerDebtPaymentsController& payments = app().read(customerDebtPaymentsProvider);
    // Paying 1000 of the 2500 owed leaves 1500, the balance checked after the pull.
    const DebtPaymentResult paid =
        payments.recordPayment(u"branch-main"_s, customer("c-ali"), u"نقدًا"_s, 1000);
    ASSERT_TRUE(paid.recorded());
    const QString id = paid.payment->id;
    // A payment known to the server alone, for the other customer. It must be added to the list
    // without pushing out the one that waits here.
    const Json older = {{"id", "debt-pay-server-1"}, {"customer_id", "c-huda"},
                        {"customer_name", "هدى"},    {"amount", 200.0},
                        {"paid_at", "2026-04-01T09:00:00.000"}, {"branch_id", "branch-main"}};
    answer("POST", "/api/v1/sync/push-sales", Answer::json(500, {{"message", "الخادم مشغول"}}));
    answerPull({{"customer_debt_payments", Json::array({older})}, {"sync_cursor", "c-2"}});

    // An incremental pull sends waiting work first, just as a bootstrap does; the reply of 500
    // makes that part fail while the pull itself succeeds.
    const SyncRunReport failed = awaitTask(sync().pullIncremental());
    ASSERT_EQ(failed.push, SyncRunReport::Push::failed);
    ASSERT_FALSE(failed.downloadFailure);
    EXPECT_EQ(db->loadOfflineEvents().size(), 1);
    // Both payments are listed: the server's from the pull, and the local one although the
    // server's list lacks it.
    EXPECT_EQ(ids(payments.page(0, 50)), sorted({id, u"debt-pay-server-1"_s}));
    EXPECT_EQ(ids(payments.paymentsOf(u"c-ali"_s)), QStringList{id});
    EXPECT_EQ(payments.totalPaidBy(u"c-ali"_s), 1000);
    EXPECT_EQ(customer("c-ali").balance, 1500);

    // Sent; the server's list now holds it, as the server has it.
    answerPush({{"synced_ids", texts(jobKeys())}});
    // The same payment under the same id, with another note. The note tells which copy is kept
    // once the server's list names it.
    Json listed = customerDebtPaymentToJson(*paid.payment);
    listed["note"] = "نقدًا - الخادم";
    answerPull({{"customer_debt_payments", Json::array({older, listed})}, {"sync_cursor", "c-3"}});
    awaitTask(sync().pullIncremental());
    // The push reply names just the sale's job, yet the payment's event is gone too: an accepted
    // push settles the events it carried.
    EXPECT_TRUE(db->loadOfflineEvents().empty());
    const QList<CustomerDebtPayment> ali = payments.paymentsOf(u"c-ali"_s);
    // ids() keeps duplicates, so a single entry proves that the local copy and the server's copy
    // became one.
    ASSERT_EQ(ids(ali), QStringList{id});
    EXPECT_EQ(ali.first().note, u"نقدًا - الخادم"_s);
    EXPECT_EQ(ids(payments.page(0, 50)), sorted({id, u"debt-pay-server-1"_s}));
}

// A download that lacks a record can mean two things: the server deleted it, or the server has not
// heard of it. Records made here carry a mark that tells the two apart, and this test follows a
// product, a category and a customer through both.
TEST_F(SyncLocalWorkTest, RecordsMadeHereSurviveDownloadsThatLackThem) {
    openStore();
    ProductCatalogController& catalog = app().read(productCatalogProvider);
    // The quantity of 7 and the price of 1500 are checked again later: the stock must outlive the
    // download, and the price must give way to the server's 1750.
    const Product quick = catalog.addQuickProduct({.barcode = u"99001"_s,
                                                   .branchId = u"branch-main"_s,
                                                   .categoryId = u"drinks"_s,
                                                   .name = u"عصير"_s,
                                                   .quantity = 7,
                                                   .price = 1500});
    const ProductCategory sweets = catalog.createCategory(u"حلويات"_s, u"Sweets"_s);
    Customer walkIn;
    walkIn.id = QStringLiteral("customer-local-1");
    walkIn.name = QStringLiteral("زبون جديد");
    app().read(customersProvider).addCustomer(walkIn);
    // The marks are stored with the records: they hold after a restart.
    container.reset();
    waitForRestore();
    waitForSessionCheck(2);

    Json lacking = serverStore();
    // The new product is missing from this list just like the cola. The cola came from the server
    // and goes; the product made here stays.
    lacking["products"].erase(1);  // the server deleted the cola
    answerBootstrap(lacking);
    awaitTask(sync().bootstrap());
    ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);

    const QStringList products = sorted({u"p-tea"_s, quick.id});
    EXPECT_EQ(ids(app().read(productCatalogProvider).state().products), products);
    EXPECT_EQ(ids(loadProducts(*db)), products);
    // The stock is kept apart from the catalog, so it is checked on its own: keeping the product
    // but losing its 7 units would still be a loss.
    EXPECT_EQ(app().read(productInventoryProvider).stockFor(u"branch-main"_s, quick.id), 7);
    EXPECT_EQ(ids(loadCategories(*db)), sorted({u"drinks"_s, sweets.id}));
    // In sorted order "c-ali" and "c-huda" come before "customer-local-1", since '-' sorts before
    // 'u'.
    EXPECT_EQ(ids(loadCustomers(*db)), QStringList({u"c-ali"_s, u"c-huda"_s, walkIn.id}));
    EXPECT_EQ(ids(app().read(customersProvider).state().customers),
              QStringList({u"c-ali"_s, u"c-huda"_s, walkIn.id}));

    // Once the server's list names a record made here, its record holds, and from then on it
    // is the server's to delete.
    Json naming = lacking;
    // The price goes from 1500 to 1750 and the name changes, so the checks can tell the server's
    // record from the local one.
    naming["products"].push_back({{"id", quick.id.toStdString()}, {"name_ar", "عصير برتقال"},
                                  {"price", 1750}});
    answerBootstrap(naming);
    awaitTask(sync().bootstrap());
    EXPECT_EQ(product(qPrintable(quick.id)).price, 1750);
    EXPECT_EQ(product(qPrintable(quick.id)).nameAr, u"عصير برتقال"_s);
    // The very list that left the product in place before now removes it, because the server has
    // named it in between.
    answerBootstrap(lacking);
    awaitTask(sync().bootstrap());
    EXPECT_EQ(ids(loadProducts(*db)), QStringList({u"p-tea"_s}));
    // No list has named the new category, so it still counts as made here and stays.
    EXPECT_EQ(ids(loadCategories(*db)), sorted({u"drinks"_s, sweets.id}));
}

// A server list that names a product twice: the store keeps one row, the later record, and the
// counter lists, scans and sells that record, the same before and after a restart.
TEST_F(SyncLocalWorkTest, AProductTheServerListsTwiceSellsAtThePriceTheStoreHolds) {
    // The list holds the same id at 1000 and then at 1250. If the catalog, the barcode lookup and
    // the database each settled the repeat in their own way, the counter could show one price and
    // charge another.
    openStore();
    const Json first = {{"id", "p-pepsi"}, {"barcode", "6281234567890"}, {"name_ar", "بيبسي"},
                        {"category_id", "drinks"}, {"price", 1000}, {"stock", 40}};
    Json later = first;
    later["price"] = 1250;
    const Json can = {{"id", "p-pepsi-can"}, {"barcode", "6281234567891"}, {"name_ar", "بيبسي"},
                      {"category_id", "drinks"}, {"price", 750}, {"stock", 40}};
    // In name order but for the repeat, with a product of the same name between the two.
    Json twice = serverStore();
    // The tea and the cola are copied into the new array before the assignment replaces the list
    // they are read from.
    twice["products"] =
        Json::array({first, can, later, twice["products"][0], twice["products"][1]});
    answerBootstrap(twice);
    awaitTask(sync().bootstrap());
    ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);

    using Listed = QList<std::pair<QString, double>>;
    // The earlier record at 1000 drops out and the later one keeps its own place, after the can:
    // pepsi 1000, can, pepsi 1250 becomes can, pepsi 1250.
    const Listed stored = {
        {u"p-pepsi-can"_s, 750}, {u"p-pepsi"_s, 1250}, {u"p-tea"_s, 2500}, {u"p-cola"_s, 1000}};
    // The first pass checks the lists the download left in memory, the second the lists loaded
    // from the database by a new container.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "after the download");
        if (restarted) {
            container.reset();
            waitForRestore();
            waitForSessionCheck(2);
        }
        // Read again in each pass, because a reference taken before container.reset() would point
        // into the container that is gone.
        const ProductCatalogController& catalog = app().read(productCatalogProvider);
        Listed listed;
        for (const Product& p : catalog.state().products) listed.append({p.id, p.price});
        EXPECT_EQ(listed, stored);
        const std::optional<Product> scanned = catalog.findByBarcode(u"6281234567890"_s);
        ASSERT_TRUE(scanned.has_value());
        // Finding 1000 here would mean that the lookup still holds the earlier record.
        EXPECT_EQ(scanned->price, 1250);

        PosController& counter = app().read(posControllerProvider);
        ASSERT_TRUE(counter.addByBarcode(u"6281234567890"_s));
        // One line, also in the second pass: the cart of the first sale must not come back after
        // the restart.
        ASSERT_EQ(counter.state().cartItems.size(), 1);
        EXPECT_EQ(counter.state().cartItems[0].unitPrice, 1250);
        // The sale is followed to its end, since the price must hold in the cart, in the saved
        // line and in the total: one unit at 1250 makes 1250.
        const CheckoutOutcome sold = checkoutCart(*container, QString(), u"عميل نقدي"_s);
        ASSERT_TRUE(sold.sale.has_value());
        ASSERT_EQ(sold.sale->items.size(), 1);
        EXPECT_EQ(sold.sale->items[0].productId, u"p-pepsi"_s);
        EXPECT_EQ(sold.sale->items[0].unitPrice, 1250);
        EXPECT_EQ(sold.sale->total, 1250);
    }
}

// If the program ends between sending and hearing the answer, it can't know whether the server
// took the sales. Sending them again is right as long as the keys are the same, as these let the
// server recognise a sale it already has.
TEST_F(SyncLocalWorkTest, JobsOfAPushCutShortAreSentAgainUnderTheSameKeys) {
    openStore();
    sell("p-tea");
    sell("p-cola");
    const QStringList keys = jobKeys();
    // The program ends while the server has not answered yet.
    answer("POST", "/api/v1/sync/push-sales",
           Answer::json(200, {{"synced_ids", texts(keys)}}).after(std::chrono::milliseconds(800)));
    // Not awaited here: the task is kept so that the push is still under way when the container
    // goes, and so that its end can be awaited later.
    QCoro::Task<int> cut = sync().pushPendingSales();
    // Waits for the request to reach the server. The answer comes 800 ms later, which leaves time
    // to see the jobs as syncing and to end the program.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pushes() == 1; }, 10000));
    EXPECT_EQ(jobStatuses(), QList<SyncQueueStatus>(2, SyncQueueStatus::syncing));
    container.reset();

    waitForRestore();
    waitForSessionCheck(2);
    answerPush({{"synced_ids", texts(keys)}});
    // The jobs were left as syncing, a status that must not keep them out of the next push after a
    // restart.
    EXPECT_EQ(awaitTask(sync().pushPendingSales()), 2);
    // Push 1 is the second request; its keys must equal those of the first, in the same order.
    EXPECT_EQ(pushedKeys(1), keys);
    EXPECT_EQ(jobStatuses(), QList<SyncQueueStatus>(2, SyncQueueStatus::synced));
    // The task can't be copied, so it is moved into the wait. Waiting also lets the first push
    // finish before the test ends.
    awaitTask(std::move(cut));  // the first push's late answer changes nothing
    EXPECT_EQ(jobStatuses(), QList<SyncQueueStatus>(2, SyncQueueStatus::synced));
}

// A reply can arrive with success and still be no sync answer. Each such body must fail the run
// with the same message, for the bootstrap and for the pull, and leave cursor, time and products
// alone.
TEST_F(SyncLocalWorkTest, AnAnswerThatIsNotAnObjectFailsAndChangesNothing) {
    openStore();
    Answer html;
    html.body = "<html><body>502 Bad Gateway</body></html>";
    html.contentType = "text/html";
    const auto raw = [](const QByteArray& body) {
        Answer a;
        a.body = body;
        return a;
    };
    // The first four bodies are not valid JSON. The last two are, but their top level is no
    // object: the list even wraps a complete store, which must not be taken out and used.
    const struct {
        const char* name;
        Answer reply;
    } cases[] = {
        {"html page", html},
        {"truncated", raw(R"({"products": [{"id": "p-x")")},
        {"invalid", raw("{products: []}")},
        {"empty", raw("")},
        {"list", Answer::json(200, Json::array({serverStore()}))},
        {"number", Answer::json(200, 7)},
    };
    // Taken after openStore(), so it is the time of the last good download.
    const QString lastSyncAt = syncStateValue("last_sync_at");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool bootstrap : {true, false}) {
            answer(bootstrap ? "GET" : "POST",
                   bootstrap ? "/api/v1/sync/bootstrap" : "/api/v1/sync/pull", c.reply);
            // Without a moving clock, a run that wrongly stored a new sync time could write the
            // same value and go unnoticed.
            env.clock().advance(std::chrono::seconds(1));
            const SyncRunReport report =
                awaitTask(bootstrap ? sync().bootstrap() : sync().pullIncremental());
            EXPECT_EQ(report.downloadFailure, ApiClient::notAnObjectMessage);
            EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed);
            EXPECT_EQ(sync().state().lastError, ApiClient::notAnObjectMessage);
            // The cursor is checked in memory and in the database. Had it moved on, later pulls
            // would start after changes that were not stored.
            EXPECT_EQ(sync().state().cursor, u"c-1"_s);
            EXPECT_EQ(syncStateValue("cursor"), u"c-1"_s);
            EXPECT_EQ(syncStateValue("last_sync_at"), lastSyncAt);
            EXPECT_EQ(ids(loadProducts(*db)), QStringList({u"p-cola"_s, u"p-tea"_s}));
        }
    }
}

// A download writes many tables. If one write fails, the earlier ones must be undone, or the store
// would mix new branches with old customers.
TEST_F(SyncLocalWorkTest, ADownloadIsStoredWholeOrNotAtAll) {
    openStore();
    // Changes something in each part that is checked below: the branch is replaced, the tea is
    // removed, a customer and a setting are added and the cursor moves to "c-2".
    Json changed = serverStore();
    changed["branches"] = Json::parse(R"([{"id": "b-2", "name": "الكرادة"}])");
    changed["products"].erase(0);
    changed["customers"].push_back({{"id", "c-new"}, {"name", "جديد"}, {"balance", 0}});
    changed["settings_pos"] = {{"store_name", "جديد"}};
    changed["sync_cursor"] = "c-2";
    // A table that refuses writes: the customers come after the branches and the catalog; the
    // sync state (cursor, time, error) is written after every list.
    for (const char* refusing : {"customers", "sync_state"}) {
        SCOPED_TRACE(refusing);
        const QString table = QString::fromLatin1(refusing);
        // The trigger is created in a transaction of its own, so undoing the download doesn't
        // remove it. RAISE(ABORT) makes each insert into the table fail while reads still work,
        // which lets the checks below look at the data.
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) {
            d.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END;")
                       .arg(table));
        }));
        answerBootstrap(changed);

        const SyncRunReport report = awaitTask(sync().bootstrap());
        // The report carries the app's own message, not the database's "disk full".
        EXPECT_EQ(report.downloadFailure, SyncFailure::storeMessage);
        EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed);
        EXPECT_EQ(sync().state().lastError, SyncFailure::storeMessage);
        // Still "c-1", so the next run asks again for what this one could not store.
        EXPECT_EQ(sync().state().cursor, u"c-1"_s);
        EXPECT_EQ(syncStateValue("cursor"), u"c-1"_s);
        EXPECT_EQ(ids(loadBranches(*db)), QStringList({u"branch-main"_s}));
        EXPECT_EQ(ids(loadProducts(*db)), QStringList({u"p-cola"_s, u"p-tea"_s}));
        EXPECT_EQ(ids(loadCustomers(*db)), QStringList({u"c-ali"_s, u"c-huda"_s}));
        EXPECT_FALSE(db->loadPosSettings().contains("store_name"));
        // What the screens show went back to what is stored.
        EXPECT_EQ(ids(app().read(productCatalogProvider).state().products),
                  QStringList({u"p-cola"_s, u"p-tea"_s}));
        EXPECT_EQ(ids(app().read(customersProvider).state().customers),
                  QStringList({u"c-ali"_s, u"c-huda"_s}));
        EXPECT_EQ(ids(app().read(branchesProvider).state()), QStringList({u"branch-main"_s}));
        // The next pass creates a trigger with the same name, which SQLite refuses while this one
        // exists.
        ASSERT_TRUE(db->runInOperationalTransaction(
            [](SqliteDatabase& d) { d.exec(QStringLiteral("DROP TRIGGER refuse")); }));
    }
}

// The answer is an object and its brackets match, so its depth is the one thing wrong with it.
TEST_F(SyncLocalWorkTest, AnAnswerNestedTooDeepFailsTheRun) {
    openStore();
    // 500000 opening and 500000 closing brackets make a body of about 1 MB. Code that calls itself
    // once per level could run out of stack on it, so the run must end with a message instead.
    constexpr int depth = 500000;
    Answer deep;
    deep.body = "{\"products\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
    answer("GET", "/api/v1/sync/bootstrap", deep);

    const SyncRunReport report = awaitTask(sync().bootstrap());
    EXPECT_EQ(report.downloadFailure, ApiClient::tooDeepMessage);
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed);
    EXPECT_EQ(ids(loadProducts(*db)), QStringList({u"p-cola"_s, u"p-tea"_s}));
}

// Sending the list without the unreadable password, or without that user, would give the server a
// wrong list. The whole list is held back while the sale in the same push still goes.
TEST_F(SyncLocalWorkTest, AUserListWithAnUnreadablePasswordIsNotSentAtAll) {
    openStore();
    sell("p-tea");
    // Queues a user event, the reason why the push would carry the user list at all.
    app().read(usersProvider).changePassword(QStringLiteral("user-1"), QStringLiteral("4321"));
    Json users = stored("users_records");
    ASSERT_GE(users.size(), 2u);
    users[1]["password"] = "dp1:%%%";  // protected with a key this machine does not have
    // Written to the settings directly, so the stored list changes without a further event.
    db->savePosSettings({{"users_records", users}});
    answerPush({{"synced_ids", texts(jobKeys())}});

    const SyncRunReport report = awaitTask(sync().bootstrapAndPull());
    const Json body = requestsTo(QStringLiteral("/api/v1/sync/push-sales")).last().json();
    // The key is missing altogether, not present with a shorter list.
    EXPECT_FALSE(body.contains("system_users"));
    EXPECT_EQ(body.at("sales").size(), 1u);
    EXPECT_EQ(jobStatuses(), QList<SyncQueueStatus>({SyncQueueStatus::synced}));
    // The change waits for a list that can be sent whole.
    ASSERT_EQ(db->loadOfflineEvents().size(), 1);
    EXPECT_TRUE(QString::fromStdString(db->loadOfflineEvents()[0].at("type").get<std::string>())
                    .startsWith(u"system_user"_s));
    EXPECT_TRUE(report.usersWithheld);
    // The sale was sent and the downloads ran, yet the run counts as failed, so that the held-back
    // list is not overlooked.
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed);
    EXPECT_EQ(sync().state().lastError, SyncRunReport::usersWithheldMessage);
    // The message is stored as well, not just held in the controller's state.
    EXPECT_EQ(syncStateValue("last_sync_error"), SyncRunReport::usersWithheldMessage);
}

// A run whose push the server refuses: the header's message says each failure once, in a
// sentence of its own that names what waited, with the server's words after it.
struct FailedRunCase {
    const char* name;
    // These three flags say which kinds of work wait when the run starts; the message must name
    // exactly those.
    bool sale;
    bool payment;
    bool users;
    // The reply to the download that follows the refused push. It decides how the message ends.
    FakePlatformServer::Answer bootstrap;
    QString message;
};

// Adds the parameter to the local-work fixture, so each case starts from the same opened store and
// can use its helpers.
class SyncFailureMessageTest : public SyncLocalWorkTest,
                               public testing::WithParamInterface<FailedRunCase> {};

TEST_P(SyncFailureMessageTest, SaysEachFailureOnceAndWhatWaited) {
    const FailedRunCase& c = GetParam();
    openStore();
    if (c.sale) sell("p-tea");
    if (c.payment) {
        // Adds just the event, without touching the balance: the message depends on what waits,
        // not on the amounts.
        db->addOfflineEvent(u"debt-pay-1"_s,
                            {{"id", "debt-pay-1"}, {"customer_id", "c-huda"}, {"amount", 300.0}},
                            SyncPushBatch::debtPaymentEventType);
    }
    if (c.users) {
        app().read(usersProvider).changePassword(u"user-1"_s, u"4321"_s);
    }
    // The body is plain text with no message in JSON, so the error is worded from the status code,
    // as the "503" in the expected texts shows.
    answer("POST", "/api/v1/sync/push-sales", Answer::text(503, "Service Unavailable"));
    answer("GET", "/api/v1/sync/bootstrap", c.bootstrap);

    const SyncRunReport report = awaitTask(sync().bootstrapAndPull());
    EXPECT_EQ(report.push, SyncRunReport::Push::failed);
    EXPECT_EQ(syncRunMessage(report, u"تمت المزامنة بنجاح."_s), c.message);
    // The state keeps the server's words as they came.
    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::failed);
    // The state keeps the bare error, while the sentence about what waited is added by
    // syncRunMessage(). In the last case push and download fail with the same words, so the same
    // text is expected.
    EXPECT_EQ(sync().state().lastError, u"حدث خطأ في الخادم (رمز 503)."_s);
}

// The first three cases differ in what waits and get a good download, so their message ends by
// saying the store's data was updated. In the last one the download fails too, and each failure
// gets its own sentence.
INSTANTIATE_TEST_SUITE_P(
    Runs, SyncFailureMessageTest,
    testing::Values(
        FailedRunCase{"sales", true, false, false, Answer::json(200, serverStore()),
                      u"تعذر إرسال المبيعات إلى الخادم: حدث خطأ في الخادم (رمز 503). "
                      u"تم تحديث بيانات المتجر من الخادم."_s},
        FailedRunCase{"payments", false, true, false, Answer::json(200, serverStore()),
                      u"تعذر إرسال تسديدات الديون إلى الخادم: حدث خطأ في الخادم (رمز 503). "
                      u"تم تحديث بيانات المتجر من الخادم."_s},
        FailedRunCase{"everything", true, true, true, Answer::json(200, serverStore()),
                      u"تعذر إرسال المبيعات وتسديدات الديون وقائمة المستخدمين إلى الخادم: حدث "
                      u"خطأ في الخادم (رمز 503). تم تحديث بيانات المتجر من الخادم."_s},
        FailedRunCase{"download failing after it", true, false, false,
                      Answer::text(503, "Service Unavailable"),
                      u"تعذر إرسال المبيعات إلى الخادم: حدث خطأ في الخادم (رمز 503). تعذر تحديث "
                      u"بيانات المتجر من الخادم: حدث خطأ في الخادم (رمز 503)."_s}),
    [](const testing::TestParamInfo<FailedRunCase>& run) {
        std::string name = run.param.name;
        // GoogleTest accepts letters, digits and underscores in these names, so "download failing
        // after it" becomes "download_failing_after_it".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Builds the reports by hand, which reaches combinations that would be hard to bring about with a
// server.
TEST(SyncRunMessage, SaysWhatWasSentAndHowTheDownloadWent) {
    using Push = SyncRunReport::Push;
    // The caller's closing text. In the cases below it ends the message when nothing failed, and
    // it is left out after a refusal, a failed push, a failed download or a withheld user list.
    const QString done = QStringLiteral("تمت المزامنة بنجاح.");
    // Fields that a case doesn't set keep their defaults. Some rules to keep: a refusal stands
    // alone; 3 sent and 2 confirmed gives both numbers, while equal counts give one; without a
    // tried download nothing is said about the store's data; a failure that ends in a question
    // mark gets no full stop after it.
    const struct {
        const char* name;
        SyncRunReport report;
        QString message;
    } cases[] = {
        {"refused", {.refused = u"لا تملك صلاحية"_s}, u"لا تملك صلاحية"_s},
        {"nothing waited",
         {.push = Push::nothingWaited, .downloadTried = true},
         SyncRunReport::nothingWaitedMessage + u" "_s + done},
        {"some unconfirmed",
         {.push = Push::sent, .salesSent = 3, .salesConfirmed = 2, .downloadTried = true},
         u"عدد المبيعات المرسلة إلى الخادم: 3، أكد الخادم منها 2. "_s + done},
        {"only payments", {.push = Push::sent, .otherSent = 2},
         u"أُرسلت العمليات المعلقة إلى الخادم. "_s + done},
        {"download failed",
         {.push = Push::sent, .salesSent = 1, .salesConfirmed = 1, .downloadTried = true,
          .downloadFailure = u"انقطع"_s},
         u"عدد المبيعات المرسلة إلى الخادم: 1. تعذر تحديث بيانات المتجر من الخادم: انقطع."_s},
        {"push failed before it read what waited",
         {.push = Push::failed, .pushFailure = SyncFailure::storeMessage, .downloadTried = true},
         u"تعذر إرسال العمليات المعلقة إلى الخادم: "_s + SyncFailure::storeMessage +
             u" تم تحديث بيانات المتجر من الخادم."_s},
        {"server's words ending in a question mark",
         {.push = Push::failed, .salesWaited = true, .pushFailure = u"هل المتجر موجود؟"_s},
         u"تعذر إرسال المبيعات إلى الخادم: هل المتجر موجود؟"_s},
        {"users withheld",
         {.push = Push::sent, .salesSent = 1, .salesConfirmed = 1, .usersWithheld = true,
          .downloadTried = true},
         u"عدد المبيعات المرسلة إلى الخادم: 1. "_s + SyncRunReport::usersWithheldMessage +
             u" تم تحديث بيانات المتجر من الخادم."_s},
    };
    for (const auto& c : cases) {
        // EXPECT with the case's name lets the remaining cases run after a mismatch and shows
        // which one it was.
        EXPECT_EQ(syncRunMessage(c.report, done), c.message) << c.name;
    }
}

}  // namespace
}  // namespace dovrel::test
