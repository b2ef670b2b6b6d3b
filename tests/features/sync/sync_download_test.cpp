#include "sync_fixture.h"

#include "core/database/sqlite_database.h"
#include "core/database/write_give_way.h"
#include "core/services/background_pool.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/data/account_statement_query.h"
#include "features/accounts/data/journal_entry_pages.h"
#include "features/accounts/data/journal_line_rows.h"
#include "features/accounts/data/stored_journal.h"
#include "features/audit_log/data/stored_audit_log.h"
#include "features/customers/application/customers_providers.h"
#include "features/customers/data/debt_payment_rows.h"
#include "features/daily_summary/application/daily_summary_providers.h"
#include "features/daily_summary/data/daily_income_query.h"
#include "features/inventory_transfers/application/inventory_transfers_providers.h"
#include "features/previous_invoices/data/previous_invoices_query.h"
#include "features/products/application/products_providers.h"
#include "features/purchases/application/purchases_providers.h"
#include "features/quick_actions/application/quick_actions_providers.h"
#include "features/reports/application/report_reading.h"
#include "features/sales_invoice/data/stored_sales.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/stock/data/stored_stock_movements.h"
#include "features/sync/application/sync_download_job.h"
#include "features/sync/application/sync_payload_applier.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/sync/data/unconfirmed_customers.h"
#include "features/vouchers/data/stored_vouchers.h"
#include "features/vouchers/data/voucher_list_query.h"
#include "features/work_sessions/application/work_shift_listing.h"
#include "features/work_sessions/data/work_shift_pages.h"
#include "features/work_sessions/data/work_shift_rows.h"
#include "shared/data/synced_tables.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace dovrel::test {
namespace {

Json catalogAndCustomers() {
    return Json::parse(R"({
        "branches": [{"id": "branch-2", "name": "فرع الكرادة"}],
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

    // A product made on this machine, on the download's branch.
    Product createProductMadeHere(ProductCatalogController& catalog) {
        Product mine;
        mine.id = u"p-mine"_s;
        mine.nameAr = u"خبز البيت"_s;
        mine.categoryId = u"sweets"_s;
        mine.price = 500;
        mine.stock = 12;
        catalog.createProduct(mine, u"branch-2"_s);
        return mine;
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

    // A download that gave way to the writes made while it held the store: taken once it is
    // ready again and committed, as the sync does.
    void finishAfterGivingWay(SyncDownloadJob& job) {
        EXPECT_EQ(job.take(), nullptr);
        finish(job);
    }
    // Taken once it is ready and committed, as the sync does.
    void finish(SyncDownloadJob& job) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return job.next().isFinished(); }, 10000));
        SyncDownloadJob::Ready* ready = job.take();
        ASSERT_NE(ready, nullptr);
        applySyncDownload(app(), *ready, {}, [&] { job.commit(); });
        job.end();
    }

    // Downloads `answer`, with `meanwhile` run on this thread once the download holds the
    // store, so that it gives way and writes after it.
    void downloadWhile(const Json& answer, const std::function<void()>& meanwhile) {
        const std::shared_ptr<SyncDownloadJob> job = SyncDownloadJob::start(
            db->operationalDatabase()->path(), bodyOf(answer), env.clock().now());
        const SyncDownloadJob::Ending ending(job);
        ASSERT_TRUE(QTest::qWaitFor([&] { return job->next().isFinished(); }, 10000));
        meanwhile();
        finishAfterGivingWay(*job);
        EXPECT_EQ(job->plansMade(), 1);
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
    EXPECT_EQ(writtenRows(), QStringList());
    EXPECT_EQ(catalogChanged.count(), 0);
    EXPECT_EQ(customersChanged.count(), 0);
    EXPECT_EQ(idsOf(catalog.state().products), (QStringList{u"p-cake"_s, u"p-cola"_s, u"p-tea"_s}));
}

// List by list: a list that differs is stored again whole, and the stored rows it lacks go; one
// the same as the store (here the categories) is not written.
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
              (QStringList{u"customers INSERT"_s, u"customers INSERT"_s, u"products DELETE"_s,
                           u"products INSERT"_s, u"products INSERT"_s, u"products INSERT"_s}));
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

// Writes that come while the download holds the store go first; the download then writes
// without planning again, keeping what they stored of the records it keeps as they are here:
// the customers whose sales wait for the server, and the products and customers made here.
TEST_F(SyncDownloadTest, AWriteWhileTheDownloadHoldsTheStoreGoesFirstAndIsNotWrittenOver) {
    downloadOnce();
    ProductCatalogController& catalog = app().read(productCatalogProvider);
    CustomersController& customers = app().read(customersProvider);
    Product mine = createProductMadeHere(catalog);

    Json changed = catalogAndCustomers();
    changed["customers"][0]["balance"] = 900;  // the server has not seen the sale below
    changed["customers"][1]["balance"] = 250;
    changed["products"][0]["price"] = 2750;
    changed["products"].erase(1);  // cola is gone
    const std::shared_ptr<SyncDownloadJob> job =
        SyncDownloadJob::start(db->operationalDatabase()->path(), bodyOf(changed), env.clock().now());
    const SyncDownloadJob::Ending ending(job);
    // Ready: the worker has written the changed rows and holds the store for this thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return job->next().isFinished(); }, 10000));

    // Meanwhile: a sale queued for Ali, the product made here sold down and repriced, and a
    // product and a customer made here. None waits for the download to end.
    Sale sale = savedSale(u"sale-1"_s, u"INV-1"_s);
    sale.customerId = u"c-ali"_s;
    queueSale(sale);
    EXPECT_EQ(fetchJobs(*db).size(), 1);
    mine.stock = 9;
    mine.price = 650;
    catalog.updateProduct(mine, u"branch-2"_s);
    Product fresh = mine;
    fresh.id = u"p-fresh"_s;
    fresh.nameAr = u"كعك البيت"_s;
    catalog.createProduct(fresh, u"branch-2"_s);
    Customer neighbour;
    neighbour.id = u"c-new"_s;
    neighbour.name = u"جار"_s;
    neighbour.phone = u"0772"_s;
    neighbour.balance = 300;
    ASSERT_TRUE(customers.addCustomer(neighbour));

    // The worker gave way and writes again, the plan brought up to those writes.
    finishAfterGivingWay(*job);
    EXPECT_EQ(job->plansMade(), 1);

    QMap<QString, double> balances;
    for (const Customer& c : loadCustomers(*db)) balances.insert(c.id, c.balance);
    EXPECT_EQ(balances.value(u"c-ali"_s), 0) << "kept while its sale waits for the server";
    EXPECT_EQ(balances.value(u"c-huda"_s), 250);
    EXPECT_EQ(balances.value(u"c-new"_s, -1), 300);
    EXPECT_EQ(idsOf(customers.state().customers), idsOf(loadCustomers(*db)));
    EXPECT_EQ(fetchJobs(*db).size(), 1);

    QMap<QString, Product> stored;
    for (const Product& p : loadProducts(*db)) stored.insert(p.id, p);
    EXPECT_EQ(stored.keys(),
              (QList<QString>{u"p-cake"_s, u"p-fresh"_s, u"p-mine"_s, u"p-tea"_s}));
    EXPECT_EQ(stored.value(u"p-tea"_s).price, 2750);
    EXPECT_EQ(stored.value(u"p-mine"_s).stock, 9);
    EXPECT_EQ(stored.value(u"p-mine"_s).price, 650);
    EXPECT_EQ(idsOf(catalog.state().products), QStringList(stored.keys()));
    for (const Product& p : catalog.state().products) {
        if (p.id == u"p-mine"_s) {
            EXPECT_EQ(p.stock, 9) << "the list shown holds what is stored";
        }
    }
}

// One list the same as the store, the other not, while the first is changed here after the plan:
// the download writes only the list that differs, and the screens show what is stored.
TEST_F(SyncDownloadTest, AListTheSameAsTheStoreKeepsWhatWasChangedHereWhileTheOtherIsStored) {
    downloadOnce();
    ProductCatalogController& catalog = app().read(productCatalogProvider);
    CustomersController& customers = app().read(customersProvider);
    const auto storedProduct = [&](const QString& id) {
        std::optional<Product> found;
        for (const Product& p : loadProducts(*db)) {
            if (p.id == id) found = p;
        }
        return found;
    };
    const auto shownProduct = [&](const QString& id) {
        std::optional<Product> found;
        for (const Product& p : catalog.state().products) {
            if (p.id == id) found = p;
        }
        return found;
    };
    const auto storedBalance = [&](const QString& id) {
        for (const Customer& c : loadCustomers(*db)) {
            if (c.id == id) return c.balance;
        }
        return -1.0;
    };

    {
        SCOPED_TRACE("the catalog as stored, a customer's balance changed by the server");
        Json answer = catalogAndCustomers();
        answer["customers"][1]["balance"] = 250;
        answer["sync_cursor"] = "c-2";
        downloadWhile(answer, [&] {
            Product tea = *shownProduct(u"p-tea"_s);
            tea.price = 2900;
            catalog.updateProduct(tea, u"branch-2"_s);
            catalog.deleteProduct(u"p-cola"_s);
        });
        ASSERT_TRUE(storedProduct(u"p-tea"_s).has_value());
        EXPECT_EQ(storedProduct(u"p-tea"_s)->price, 2900);
        EXPECT_EQ(shownProduct(u"p-tea"_s)->price, 2900);
        EXPECT_FALSE(storedProduct(u"p-cola"_s).has_value()) << "deleted here after the plan";
        EXPECT_FALSE(shownProduct(u"p-cola"_s).has_value());
        EXPECT_EQ(catalog.index()->products(), catalog.state().products);
        EXPECT_EQ(storedBalance(u"c-huda"_s), 250);
        EXPECT_EQ(customers.salesCustomerById(u"c-huda"_s)->balance, 250);
    }
    {
        SCOPED_TRACE("the customers as stored, a price changed by the server");
        Json answer = catalogAndCustomers();
        answer["products"].erase(1);  // cola, deleted here
        answer["products"][0]["price"] = 3100;
        answer["customers"][1]["balance"] = 250;
        answer["sync_cursor"] = "c-3";
        downloadWhile(answer, [&] {
            ASSERT_TRUE(customers.adjustBalance(u"c-huda"_s, 200));
        });
        EXPECT_EQ(storedBalance(u"c-huda"_s), 450);
        EXPECT_EQ(customers.salesCustomerById(u"c-huda"_s)->balance, 450);
        EXPECT_EQ(storedProduct(u"p-tea"_s)->price, 3100);
        EXPECT_EQ(shownProduct(u"p-tea"_s)->price, 3100);
    }
}

// What was stored after the plan is read again while another connection holds the write lock: the
// download does not take the lock to bring its plan up to the store, so a sale that comes then
// does not wait for it. A write committed after that reading and before the download takes the
// lock is found under the lock, and the plan is brought up to it before anything is written.
// The counter finds its customers by id and name through lookups a download builds on its worker
// for the list it publishes; a list changed after they were built is looked up afresh, never
// through lookups of another list.
TEST_F(SyncDownloadTest, CustomersAreFoundInTheListTheDownloadPublished) {
    downloadOnce();
    CustomersController& customers = app().read(customersProvider);
    Customer mine;
    mine.id = u"c-mine"_s;
    mine.name = u"جار المحل"_s;
    mine.type = CustomerType::customer;
    ASSERT_TRUE(customers.addCustomer(mine));
    Json answer = catalogAndCustomers();
    answer["customers"][0]["name"] = "علي حسن";
    // A supplier of the same name comes first: sales look past it.
    answer["customers"].push_back({{"id", "s-omar"}, {"name", "عمر"}, {"type", "supplier"}});
    answer["customers"].push_back({{"id", "c-omar"}, {"name", "عمر"}, {"balance", 0}});
    struct Case {
        const char* name;
        std::function<void()> meanwhile;  // while the download holds the store; none: nothing
        QString mineNamed;
    };
    const Case cases[] = {
        {"nothing changed here", nullptr, u"جار المحل"_s},
        {"the customer made here renamed while the download holds the store",
         [&] {
             mine.name = u"جار المحل الجديد"_s;
             ASSERT_TRUE(customers.updateCustomer(mine));
         },
         u"جار المحل الجديد"_s},
    };
    int round = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer["sync_cursor"] = "c-" + std::to_string(round);
        // Each round changes the list, so that it is published.
        answer["customers"][1]["balance"] = 1500 + round++;
        if (!c.meanwhile) {
            const std::shared_ptr<SyncDownloadJob> job = SyncDownloadJob::start(
                db->operationalDatabase()->path(), bodyOf(answer), env.clock().now());
            const SyncDownloadJob::Ending ending(job);
            finish(*job);
        } else {
            downloadWhile(answer, c.meanwhile);
        }
        const QList<Customer>& list = customers.state().customers;
        const auto named = [&](const QString& name) {
            const Customer* found = customers.salesCustomerNamed(name);
            return found ? found->id : u"none"_s;
        };
        const auto byId = [&](const QString& id) {
            const Customer* found = customers.salesCustomerById(id);
            return found ? found->name : u"none"_s;
        };
        EXPECT_EQ(named(u"علي حسن"_s), u"c-ali"_s);
        EXPECT_EQ(named(u"علي"_s), u"none"_s);
        EXPECT_EQ(named(u"عمر"_s), u"c-omar"_s);
        EXPECT_EQ(byId(u"s-omar"_s), u"none"_s);
        EXPECT_EQ(named(c.mineNamed), u"c-mine"_s);
        EXPECT_EQ(byId(u"c-mine"_s), c.mineNamed);
        EXPECT_EQ(byId(u"c-huda"_s), u"هدى"_s);
        // Each found where it stands in the list shown.
        for (const QString& id : {u"c-ali"_s, u"c-omar"_s, u"c-mine"_s, u"c-huda"_s}) {
            const Customer* found = customers.salesCustomerById(id);
            ASSERT_NE(found, nullptr) << qPrintable(id);
            EXPECT_TRUE(found >= list.constData() && found < list.constData() + list.size());
        }
    }
}

TEST_F(SyncDownloadTest, ThePlanIsBroughtUpToTheStoreWithoutTheLockAndWrittenOnlyIfNothingCameSince) {
    downloadOnce();
    ProductCatalogController& catalog = app().read(productCatalogProvider);
    Product mine = createProductMadeHere(catalog);
    Json changed = catalogAndCustomers();
    changed["products"][0]["price"] = 2750;
    const QString path = db->operationalDatabase()->path();
    const std::shared_ptr<SyncDownloadJob> job =
        SyncDownloadJob::start(path, bodyOf(changed), env.clock().now());
    const SyncDownloadJob::Ending ending(job);
    ASSERT_TRUE(QTest::qWaitFor([&] { return job->next().isFinished(); }, 10000));

    // The product made here repriced: the download gives way and must read it again.
    mine.price = 650;
    catalog.updateProduct(mine, u"branch-2"_s);
    const std::unique_ptr<SqliteDatabase> other = SqliteDatabase::open(path);
    other->exec(u"BEGIN IMMEDIATE"_s);
    const bool readWhileHeld =
        QTest::qWaitFor([&] { return job->refreshesMade() == 1; }, 3000);
    other->exec(u"UPDATE products SET price = 700 WHERE id = 'p-mine'"_s);
    other->exec(u"COMMIT"_s);
    ASSERT_TRUE(readWhileHeld) << "the plan was not brought up to the store while it was held";

    finish(*job);
    EXPECT_EQ(job->plansMade(), 1);
    EXPECT_EQ(job->refreshesMade(), 2) << "read again after the write that came under its reading";
    QMap<QString, double> stored;
    for (const Product& p : loadProducts(*db)) stored.insert(p.id, p.price);
    QMap<QString, double> shown;
    for (const Product& p : catalog.state().products) shown.insert(p.id, p.price);
    EXPECT_EQ(stored.value(u"p-mine"_s), 700);
    EXPECT_EQ(stored.value(u"p-tea"_s), 2750);
    EXPECT_EQ(shown, stored);
    EXPECT_EQ(catalog.index()->products(), catalog.state().products);
}

// A writer that commits more often than the download takes to bring its plan up to the store:
// every catch-up before the lock is overtaken. The download catches up again under the lock,
// where nothing more can come in, and is stored after a bounded number of catch-ups with what the
// writer stored last. The writer is another program's connection, which waits for the lock
// without asking the download to give way.
TEST_F(SyncDownloadTest, AWriterCommittingBetweenEveryCatchUpDoesNotKeepTheDownloadOut) {
    downloadOnce();
    ProductCatalogController& catalog = app().read(productCatalogProvider);
    createProductMadeHere(catalog);
    const QString path = db->operationalDatabase()->path();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    sqlite3_busy_timeout(other, 30000);
    std::atomic<bool> stop = false;
    std::atomic<int> lastPrice = 0;
    std::thread writer([&] {
        for (int price = 1000;; ++price) {
            if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                return;
            }
            if (stop) break;
            const std::string update =
                "UPDATE products SET price = " + std::to_string(price) + " WHERE id = 'p-mine'";
            sqlite3_exec(other, update.c_str(), nullptr, nullptr, nullptr);
            if (sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) break;
            lastPrice = price;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    const auto stopWriter = [&] {
        stop = true;
        writer.join();
        sqlite3_close_v2(other);
    };
    while (lastPrice == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // Large enough that the writer commits while it is planned and while it catches up.
    Json changed = catalogAndCustomers();
    changed["products"][0]["price"] = 2750;
    for (int n = 0; n < 3000; ++n) {
        changed["products"].push_back(
            {{"id", "p-" + std::to_string(n)}, {"name_ar", "صنف"}, {"price", 100 + n}});
    }
    const std::shared_ptr<SyncDownloadJob> job =
        SyncDownloadJob::start(path, bodyOf(changed), env.clock().now());
    const SyncDownloadJob::Ending ending(job);
    const bool ready = QTest::qWaitFor([&] { return job->next().isFinished(); }, 10000);
    // The download holds the store: the writer waits for it and has stored this last.
    double storedLast = 0;
    if (ready) {
        const std::optional<DbRow> mine = SqliteDatabase::open(path)->queryFirst(
            u"SELECT price FROM products WHERE id = 'p-mine'"_s);
        if (mine) storedLast = mine->requiredNumber(u"price"_s);
    }
    SyncDownloadJob::Ready* taken = ready ? job->take() : nullptr;
    stop = true;
    if (taken) applySyncDownload(app(), *taken, {}, [&] { job->commit(); });
    job->end();
    stopWriter();
    ASSERT_TRUE(ready) << "the download was kept out by the writer's commits";
    ASSERT_NE(taken, nullptr);

    EXPECT_EQ(job->plansMade(), 1);
    EXPECT_GE(job->refreshesMade(), 1) << "the writer committed during the plan";
    EXPECT_LE(job->refreshesMade(), 2) << "once before the lock, once under it";
    QMap<QString, double> stored;
    for (const Product& p : loadProducts(*db)) stored.insert(p.id, p.price);
    QMap<QString, double> shown;
    for (const Product& p : catalog.state().products) shown.insert(p.id, p.price);
    EXPECT_GE(storedLast, 1000);
    EXPECT_EQ(stored.value(u"p-mine"_s), storedLast) << "the writer's last price is kept";
    EXPECT_EQ(stored.value(u"p-tea"_s), 2750);
    EXPECT_EQ(shown, stored);
    EXPECT_EQ(catalog.index()->products(), catalog.state().products);
}

// A download the same as the store, while the store is written between its plan and its write:
// it is not planned again and writes none of its lists over what was written meanwhile.
TEST_F(SyncDownloadTest, ADownloadTheSameAsTheStoreIsNotKeptOutByWritesAfterItsPlan) {
    downloadOnce();
    countWrites();
    Json same = catalogAndCustomers();
    same["sync_cursor"] = "c-2";
    const std::shared_ptr<SyncDownloadJob> job =
        SyncDownloadJob::start(db->operationalDatabase()->path(), bodyOf(same), env.clock().now());
    const SyncDownloadJob::Ending ending(job);
    ASSERT_TRUE(QTest::qWaitFor([&] { return job->next().isFinished(); }, 10000));
    ASSERT_TRUE(app().read(customersProvider).adjustBalance(u"c-huda"_s, 200));

    finishAfterGivingWay(*job);
    EXPECT_EQ(job->plansMade(), 1);
    EXPECT_EQ(writtenRows(), QStringList{u"customers INSERT"_s}) << "only the balance's own write";
    EXPECT_EQ(app().read(customersProvider).salesCustomerById(u"c-huda"_s)->balance, 1700);
}

// What the screens read while a download holds the store for the window's thread: each reads
// what is stored as of a moment, without the write lock, so the download is not made to give
// way and begin again.
TEST_F(SyncDownloadTest, TheScreensReadsLeaveTheDownloadHoldingTheStore) {
    downloadOnce();
    ShortagesController& shortages = app().read(shortagesProvider);
    const TimePoint now = env.clock().now();
    const QDate today = toQDateTime(now).date();
    ReportFiltersState reportFilters;
    reportFilters.from = reportFilters.to = today;
    DailyIncomeQuery dayQuery;
    dayQuery.from = dayQuery.to = today;
    ProductBalancesQuery balances;
    balances.branchId = u"branch-2"_s;
    // A controller that reads the store as it is made.
    const auto madeAgain = [&](const auto& provider) {
        app().invalidate(provider);
        (void)app().read(provider);
    };
    const struct {
        const char* name;
        std::function<void()> read;
    } cases[] = {
        {"the shifts' page", [&] { workShiftPage(app(), {}, std::nullopt, 20); }},
        {"the shifts' figures", [&] { readWorkShiftFigures(*db); }},
        {"the stored shifts", [&] { readStoredShiftState(*db, now); }},
        {"a shift number taken", [&] { workShiftNumberTaken(*db, u"SHF-1"_s); }},
        {"the vouchers' page", [&] { readVoucherPage(*db, {}, std::nullopt, 20); }},
        {"the vouchers' figures", [&] { readVoucherFigures(*db, {}); }},
        {"a voucher", [&] { readVoucherById(*db, u"voucher-1"_s); }},
        {"the last voucher number", [&] { lastStoredVoucherSequence(*db); }},
        {"the shortages' page", [&] { shortages.page({}, std::nullopt, 20); }},
        {"the shortages' figures", [&] { shortages.summary({}); }},
        {"a shortage", [&] { shortages.entry(u"shortage-1"_s); }},
        {"the next shortage number", [&] { shortages.nextEntryNumber(); }},
        {"the purchases as first read", [&] { madeAgain(purchaseProvider); }},
        {"the purchases' page", [&] { app().read(purchaseProvider).page(std::nullopt, 20); }},
        {"the transfers as first read", [&] { madeAgain(inventoryTransfersProvider); }},
        {"the transfers' page",
         [&] { app().read(inventoryTransfersProvider).page(std::nullopt, 20); }},
        {"the sales report's page",
         [&] { ReportReading::salesPage(app(), reportFilters, std::nullopt, 20); }},
        {"the sales report's figures", [&] { ReportReading::salesFigures(app(), reportFilters); }},
        {"a customer's statement", [&] { ReportReading::customerSales(app(), u"c-huda"_s); }},
        {"the purchases report's page",
         [&] { ReportReading::purchasesPage(app(), reportFilters, std::nullopt, 20); }},
        {"the purchases report's figures",
         [&] { ReportReading::purchasesFigures(app(), reportFilters); }},
        {"the product balances' page",
         [&] { ReportReading::balancesPage(app(), balances, std::nullopt, 20); }},
        {"the product balances' figures", [&] { ReportReading::balancesFigures(app(), balances); }},
        {"the customer debts", [&] { ReportReading::customerDebts(app(), reportFilters); }},
        {"the previous invoices' page",
         [&] { readPreviousInvoicesPage(*db, {}, {}, std::nullopt, 20); }},
        {"the previous invoices' figures", [&] { readPreviousInvoiceFigures(*db, {}, {}); }},
        {"the journal's page", [&] { readJournalEntriesPage(*db, {}, std::nullopt, 20); }},
        {"the journal's figures", [&] { readJournalEntriesSummary(*db, {}); }},
        {"the journal's first page and figures", [&] { readJournalEntriesListing(*db, {}, 20); }},
        {"a journal entry", [&] { readJournalEntryById(*db, u"journal-1"_s); }},
        {"the last journal number", [&] { lastStoredJournalSequence(*db); }},
        {"the accounts' balances", [&] { readJournalLineSums(*db); }},
        {"an account in the journal", [&] { isAccountInJournal(*db, u"cash"_s); }},
        {"an account statement's page",
         [&] { readStatementPage(*db, u"cash"_s, {}, 0, std::nullopt, 20); }},
        {"an account statement's figures", [&] { readStatementTotals(*db, u"cash"_s, {}, 0); }},
        {"the audit trail's page", [&] { readAuditLogPage(*db, {}, std::nullopt, 20, now); }},
        {"the audit trail's figures", [&] { readAuditLogSummary(*db, now); }},
        {"the debt payments", [&] { readDebtPayments(*db, now, 0, 20); }},
        {"a customer's debt payments", [&] { readDebtPaymentsOf(*db, u"c-huda"_s, now); }},
        {"a customer's paid sum", [&] { sumDebtPaymentsOf(*db, u"c-huda"_s); }},
        {"the daily income's figures", [&] { readDailyIncomeFigures(*db, dayQuery); }},
        {"the daily income's page", [&] { readDailyIncomePage(*db, dayQuery, std::nullopt, 20); }},
        {"the next manual income id", [&] { app().read(manualIncomeEntriesProvider).nextId(); }},
        {"the quick deliveries", [&] { app().read(quickDeliveryProvider).latest(20); }},
        {"a free quick delivery id", [&] { app().read(quickDeliveryProvider).freeId(1); }},
        {"the stock movements", [&] { readStockMovements(*db, 0, 20); }},
        {"the sales' page", [&] { readSales(*db, 0, 20); }},
        {"the sales' counters", [&] { readSalesCounters(*db); }},
        {"the customers whose balance is kept", [&] { unconfirmedCustomerIds(*db); }},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json changed = catalogAndCustomers();
        changed["products"][0]["price"] = 3000 + ++round;
        const std::shared_ptr<SyncDownloadJob> job = SyncDownloadJob::start(
            db->operationalDatabase()->path(), bodyOf(changed), env.clock().now());
        const SyncDownloadJob::Ending ending(job);
        ASSERT_TRUE(QTest::qWaitFor([&] { return job->next().isFinished(); }, 10000));
        c.read();
        SyncDownloadJob::Ready* ready = job->take();
        // Each read is tried, so that every one that gives the download way is named.
        EXPECT_NE(ready, nullptr) << "the download gave way to a read";
        if (ready) applySyncDownload(app(), *ready, {}, [&] { job->commit(); });
    }
    for (const Product& p : loadProducts(*db)) {
        if (p.id == u"p-tea"_s) {
            EXPECT_EQ(p.price, 3000 + round);
        }
    }
}

// A counter that commits more often than the store's quiet while a download waits: the download
// writes once the counter pauses, without planning again, and the log, which the counter's
// commits copy into the store while the download does not write, stays small.
TEST_F(SyncDownloadTest, ACounterCommittingOftenNeitherGrowsTheLogNorKeepsTheDownloadOut) {
    downloadOnce();
    ASSERT_TRUE(backgroundPool()->waitForDone(10000));
    db->runInOperationalTransaction(
        [](SqliteDatabase& sql) { sql.exec(u"CREATE TABLE counter_writes (data BLOB)"_s); });
    const QString log = db->operationalDatabase()->path() + u"-wal"_s;
    Json changed = catalogAndCustomers();
    for (int n = 0; n < 2000; ++n) {
        changed["products"].push_back(
            {{"id", "p-" + std::to_string(n)}, {"name_ar", "صنف"}, {"price", 100 + n}});
    }
    const std::shared_ptr<SyncDownloadJob> job = SyncDownloadJob::start(
        db->operationalDatabase()->path(), bodyOf(changed), env.clock().now());
    const SyncDownloadJob::Ending ending(job);

    // Commits every few milliseconds, each of 64 KB: 16 MB in all, four times the log's
    // checkpoint size.
    constexpr int kCommits = 256;
    qint64 largestLog = 0;
    for (int i = 0; i < kCommits; ++i) {
        db->runInOperationalTransaction([](SqliteDatabase& sql) {
            sql.exec(u"INSERT INTO counter_writes VALUES (zeroblob(65536))"_s);
        });
        largestLog = std::max(largestLog, QFileInfo(log).size());
        QTest::qWait(2);
    }
    EXPECT_EQ(db->operationalDatabase()->countRows(u"counter_writes"_s), kCommits);
    EXPECT_LT(largestLog, 8 * 1024 * 1024);

    // Ready once the counter paused.
    ASSERT_TRUE(QTest::qWaitFor([&] { return job->next().isFinished(); }, 10000));
    SyncDownloadJob::Ready* ready = job->take();
    ASSERT_NE(ready, nullptr);
    applySyncDownload(app(), *ready, {}, [&] { job->commit(); });
    EXPECT_EQ(loadProducts(*db).size(), 2003);
    EXPECT_EQ(job->plansMade(), 1);
}

// The program's end while the download plans a large catalog: the worker is ended and waited
// for before the program's statics go (the sanitizer run would report one it used after they
// were destroyed), and the plan does not run on once the job was given up.
TEST_F(SyncDownloadTest, QuittingWhileTheDownloadPlansEndsItBeforeTheProgramsStaticsGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    downloadOnce();
    ASSERT_TRUE(backgroundPool()->waitForDone(10000));
    Json large = catalogAndCustomers();
    for (int n = 0; n < 60000; ++n) {
        large["products"].push_back(
            {{"id", "p-" + std::to_string(n)}, {"name_ar", "صنف " + std::to_string(n)},
             {"price", 100 + n}});
    }
    const QString path = db->operationalDatabase()->path();
    const SqliteDatabase* window = db->operationalDatabase().get();
    const auto quitWhileItPlans = [&] {
        const std::shared_ptr<SyncDownloadJob> job =
            SyncDownloadJob::start(path, bodyOf(large), env.clock().now());
        // It joins the store's writers once the answer is read, before the plan.
        while (!WriteGiveWay::askToGiveWay(path, window)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        // The pool's own end of the task that ran the worker is all that may be left.
        std::exit(backgroundPool()->waitForDone(100) ? 0 : 1);
    };
    EXPECT_EXIT(quitWhileItPlans(), testing::ExitedWithCode(0), "");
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
