#include "sync_fixture.h"

#include "core/database/sqlite_database.h"
#include "core/services/background_pool.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/sync/application/sync_download_job.h"
#include "features/sync/application/sync_payload_applier.h"
#include "features/sync/data/offline_sales_queue.h"
#include "shared/data/synced_tables.h"

#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>

namespace dovrel::test {
namespace {

Json catalogAndCustomers() {
    return Json::parse(R"({
        "categories": [{"id": "drinks", "name_ar": "مشروبات"}, {"id": "sweets", "name_ar": "حلويات"}],
        "products": [{"id": "p-tea", "name_ar": "شاي", "category_id": "drinks", "price": 2500,
                      "stock": 40},
                     {"id": "p-cola", "name_ar": "كولا", "category_id": "drinks", "price": "1000",
                      "stock": 40},
                     {"id": "p-cake", "name_ar": "كعك", "category_id": "sweets", "price": 750,
                      "stock": 5, "is_new": true}],
        "customers": [{"id": "c-ali", "name": "علي", "phone": "0770", "balance": 0},
                      {"id": "c-huda", "name": "هدى", "phone": "0771", "balance": 1500}],
        "settings_pos": {"store_name": "متجر"},
        "sync_cursor": "c-1"
    })");
}

QStringList idsOf(const auto& records) {
    QStringList ids;
    for (const auto& r : records) ids << r.id;
    ids.sort();
    return ids;
}

class SyncDownloadTest : public SyncTest {
protected:
    // Signed in, with the server's catalog and customers downloaded once.
    void downloadOnce() {
        signIn();
        answerBootstrap(catalogAndCustomers());
        awaitTask(sync().bootstrap());
        ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    }

    // From now on every row written to the catalog's and customers' tables, by any connection,
    // leaves its table's name in written_rows.
    void countWrites() {
        db->runInOperationalTransaction([](SqliteDatabase& sql) {
            sql.exec(u"CREATE TABLE written_rows (tbl TEXT)"_s);
            for (const QString& table : {u"categories"_s, u"products"_s, u"customers"_s}) {
                for (const QString& event : {u"INSERT"_s, u"UPDATE"_s, u"DELETE"_s}) {
                    sql.exec(u"CREATE TRIGGER written_%1_%2 AFTER %2 ON %1 BEGIN "
                             "INSERT INTO written_rows VALUES ('%1 %2'); END"_s.arg(table, event));
                }
            }
        });
    }
    QStringList writtenRows() {
        QStringList rows;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            for (const DbRow& row : sql.query(u"SELECT tbl FROM written_rows ORDER BY tbl"_s)) {
                rows << row.requiredText(u"tbl"_s);
            }
        });
        return rows;
    }

    // The answer as it came from the server.
    static ApiAnswerBody bodyOf(const Json& answer) {
        return ApiAnswerBody{QByteArray::fromStdString(answer.dump()),
                             QByteArrayLiteral("application/json"), 200};
    }
};

TEST_F(SyncDownloadTest, ListsTheSameAsTheStoredOnesAreNeitherWrittenNorPublished) {
    downloadOnce();
    ProductCatalogController& catalog = app().read(productCatalogProvider);
    CustomersController& customers = app().read(customersProvider);
    countWrites();
    QSignalSpy catalogChanged(&catalog, &Controller::changed);
    QSignalSpy customersChanged(&customers, &Controller::changed);

    // The server's order is not the store's, and a price comes as a number this time.
    Json again = catalogAndCustomers();
    std::swap(again["products"][0], again["products"][2]);
    again["products"][1]["price"] = 1000;
    again["sync_cursor"] = "c-2";
    answerBootstrap(again);
    awaitTask(sync().bootstrap());

    EXPECT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    EXPECT_EQ(syncStateValue("cursor"), u"c-2"_s);
    EXPECT_EQ(writtenRows(), QStringList());
    EXPECT_EQ(catalogChanged.count(), 0);
    EXPECT_EQ(customersChanged.count(), 0);
    EXPECT_EQ(idsOf(catalog.state().products), (QStringList{u"p-cake"_s, u"p-cola"_s, u"p-tea"_s}));
}

// All or none: once anything differs, every list the download brings is stored again, and the
// stored rows it lacks go.
TEST_F(SyncDownloadTest, AChangedDownloadIsStoredWholeAndTheListsChangeOverInOneStep) {
    downloadOnce();
    ProductCatalogController& catalog = app().read(productCatalogProvider);
    CustomersController& customers = app().read(customersProvider);
    countWrites();
    QSignalSpy catalogChanged(&catalog, &Controller::changed);
    QSignalSpy customersChanged(&customers, &Controller::changed);

    Json changed = catalogAndCustomers();
    changed["products"][0]["price"] = 2750;  // tea
    changed["products"].erase(1);            // cola is gone
    changed["products"].push_back({{"id", "p-juice"}, {"name_ar", "عصير"}, {"price", 1250}});
    changed["customers"][1]["balance"] = 500;
    answerBootstrap(changed);
    awaitTask(sync().bootstrap());

    ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
    EXPECT_EQ(writtenRows(),
              (QStringList{u"categories INSERT"_s, u"categories INSERT"_s, u"customers INSERT"_s,
                           u"customers INSERT"_s, u"products DELETE"_s, u"products INSERT"_s,
                           u"products INSERT"_s, u"products INSERT"_s}));
    EXPECT_EQ(catalogChanged.count(), 1);
    EXPECT_EQ(customersChanged.count(), 1);
    EXPECT_EQ(idsOf(catalog.state().products), (QStringList{u"p-cake"_s, u"p-juice"_s, u"p-tea"_s}));
    EXPECT_EQ(idsOf(loadProducts(*db)), idsOf(catalog.state().products));
    EXPECT_EQ(catalog.index()->products(), catalog.state().products)
        << "the index follows the new list";
    for (const Product& p : loadProducts(*db)) {
        if (p.id == u"p-tea"_s) {
            EXPECT_EQ(p.price, 2750);
        }
    }
    EXPECT_EQ(customers.salesCustomerById(u"c-huda"_s)->balance, 500);
    EXPECT_EQ(idsOf(loadCustomers(*db)), idsOf(customers.state().customers));

    // The worker copies what it committed from the log into the store's file itself, so that
    // the next sale's commit does not: a copy of the file without its log holds the new price.
    ASSERT_TRUE(backgroundPool()->waitForDone(10000));
    QTemporaryDir dir;
    const QString alone = dir.filePath(u"store-file-alone.sqlite"_s);
    ASSERT_TRUE(QFile::copy(db->operationalDatabase()->path(), alone));
    const std::optional<DbRow> tea = SqliteDatabase::open(alone)->queryFirst(
        u"SELECT price FROM products WHERE id = 'p-tea'"_s);
    ASSERT_TRUE(tea.has_value());
    EXPECT_EQ(tea->requiredNumber(u"price"_s), 2750);
}

TEST_F(SyncDownloadTest, AWriteWhileTheDownloadHoldsTheStoreGoesFirstAndIsNotWrittenOver) {
    downloadOnce();
    Json changed = catalogAndCustomers();
    changed["customers"][0]["balance"] = 900;  // the server has not seen the sale below
    changed["customers"][1]["balance"] = 250;
    const std::shared_ptr<SyncDownloadJob> job =
        SyncDownloadJob::start(db->operationalDatabase()->path(), bodyOf(changed), env.clock().now());
    const SyncDownloadJob::Ending ending(job);
    // Ready: the worker has written the changed rows and holds the store for this thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return job->next().isFinished(); }, 10000));

    // A sale queued for Ali meanwhile: its write does not wait for the download to end.
    Sale sale = savedSale(u"sale-1"_s, u"INV-1"_s);
    sale.customerId = u"c-ali"_s;
    queueSale(sale);
    EXPECT_EQ(fetchJobs(*db).size(), 1);

    // The worker gave way and plans again, now against the queued sale.
    EXPECT_EQ(job->take(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return job->next().isFinished(); }, 10000));
    SyncDownloadJob::Ready* ready = job->take();
    ASSERT_NE(ready, nullptr);
    applySyncDownload(app(), *ready, {}, [&] { job->commit(); });
    job->end();

    QMap<QString, double> balances;
    for (const Customer& c : loadCustomers(*db)) balances.insert(c.id, c.balance);
    EXPECT_EQ(balances.value(u"c-ali"_s), 0) << "kept while its sale waits for the server";
    EXPECT_EQ(balances.value(u"c-huda"_s), 250);
    EXPECT_EQ(fetchJobs(*db).size(), 1);
}

TEST_F(SyncDownloadTest, AnUnreadableAnswerFailsOnTheWorkerAndLeavesTheStoreAsItWas) {
    downloadOnce();
    countWrites();
    const struct {
        const char* name;
        ApiAnswerBody body;
    } cases[] = {
        {"not JSON", {QByteArrayLiteral("{\"products\": ["), QByteArrayLiteral("application/json"), 200}},
        {"a list key holding text", bodyOf({{"products", "oops"}, {"customers", Json::array()}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<SyncDownloadJob> job =
            SyncDownloadJob::start(db->operationalDatabase()->path(), c.body, env.clock().now());
        const SyncDownloadJob::Ending ending(job);
        ASSERT_TRUE(QTest::qWaitFor([&] { return job->next().isFinished(); }, 10000));
        EXPECT_ANY_THROW(job->take());
    }
    EXPECT_EQ(writtenRows(), QStringList());
}

}  // namespace
}  // namespace dovrel::test
