/*
 * Exercises the operations of the local store against real SQLite files: whole-table replaces,
 * settings, meta and sync state, offline events, the sale queue, row helpers and transactions. The
 * fixture opens a service and saves a store session, so an operational database is open before a
 * test body starts. Data goes in through the service or the free functions that take it, and comes
 * back the same way or over a second connection to the same file, which sees only what was
 * committed. Times come from the test clock, which moves only when a test advances it. The later
 * tests pin down which connection and which transaction a read or write lands in.
 */
#include "local_database_fixture.h"

#include "features/branches/data/branch_table.h"
#include "features/sync/data/offline_sales_queue.h"
#include "shared/data/customer_row_mapping.h"
#include "shared/data/product_row_mapping.h"
#include "core/database/database_error.h"
#include "core/database/sqlite_transaction.h"
#include "core/database/unsynced_transaction.h"
#include "core/database/write_give_way.h"
#include "shared/data/synced_tables.h"

#include <QTemporaryDir>

#include <stdexcept>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// A store session is open on a fresh store.
class LocalDatabaseOperations : public LocalDatabaseTest {
protected:
    std::unique_ptr<LocalDatabaseService> store;

    void SetUp() override {
        // The order matters: the store file is chosen from the session, so writes made before the
        // session is saved would land nowhere.
        store = openStore();
        store->saveAuthSession(storeSession(QStringLiteral("s-1")));
    }

    // A second connection to the file that session "s-1" opens. It bypasses the service, so tests
    // can check the stored text itself or plant rows the service would not write.
    std::unique_ptr<SqliteDatabase> operationalFile() {
        return raw(QStringLiteral("dovrel_pos_s-1.sqlite"));
    }

    // The prefix "queue-sale-" is 11 characters long, so "queue-sale-1" gives the reference id
    // "1", while the document number keeps the whole id: "INV-queue-sale-1". Ids passed here need
    // that prefix for the reference to make sense.
    OfflineSyncJob job(const QString& id, TimePoint createdAt) {
        OfflineSyncJob j;
        j.id = id;
        j.referenceId = id.mid(11);
        j.documentNumber = QStringLiteral("INV-") + id;
        j.payload = {{"total", 1500.0}};
        j.createdAt = createdAt;
        j.updatedAt = createdAt;
        return j;
    }
};

// Names sort by their bytes, not by language or case: "Zed" (0x5A) comes before "apple" (0x61),
// and both before the Arabic name, whose UTF-8 starts above 0x7F. A case-insensitive order would
// put "apple" first and fail here.
TEST_F(LocalDatabaseOperations, EntityTablesRoundTripInBinaryNameOrder) {
    Branch full{QStringLiteral("b2"),
                QStringLiteral("فرع"),
                QStringLiteral("C2"),
                QStringLiteral("0770"),
                QStringLiteral("شارع"),
                QStringLiteral("علي"),
                QStringLiteral("n"),
                false,
                true};
    // Only id and name are set, so the remaining fields must come back equal to their defaults,
    // next to a branch that fills them in.
    Branch bare;
    bare.id = QStringLiteral("b1");
    bare.name = QStringLiteral("Zed");
    Branch lower = bare;
    lower.id = QStringLiteral("b3");
    lower.name = QStringLiteral("apple");
    replaceBranches(*store, {full, lower, bare});
    EXPECT_EQ(loadBranches(*store), (QList<Branch>{bare, lower, full}));

    // Moves fields away from plain values: a zero minimum, a negative stock and an inactive flag
    // must survive as they are and not be read as absent or clamped. It is passed first but
    // expected last, since its name sorts after the other one.
    Product withExtras = product(QStringLiteral("2"), QStringLiteral("ب"));
    withExtras.minStock = 0;
    withExtras.imagePath = QStringLiteral("/img/2.png");
    withExtras.notes = QStringLiteral("هش");
    withExtras.isActive = false;
    withExtras.isNew = true;
    withExtras.stock = -3;
    const Product plain = product(QStringLiteral("1"), QStringLiteral("أ"));
    replaceProducts(*store, {withExtras, plain});
    EXPECT_EQ(loadProducts(*store), (QList<Product>{plain, withExtras}));

    // Ids run against the names here: "c2" has the earlier Arabic name. The expected order
    // therefore holds only if rows are sorted by that name, not by id, by the English name
    // ("General" before "Tools") or by the order of insertion.
    const ProductCategory first{QStringLiteral("c2"), QStringLiteral("أدوات"),
                                QStringLiteral("Tools")};
    const ProductCategory second{QStringLiteral("c1"), QStringLiteral("عام"),
                                 QStringLiteral("General")};
    replaceCategories(*store, {second, first});
    EXPECT_EQ(loadCategories(*store), (QList<ProductCategory>{first, second}));

    Customer debtor;
    debtor.id = QStringLiteral("k1");
    debtor.name = QStringLiteral("Ali");
    debtor.phone = QStringLiteral("0770");
    debtor.type = CustomerType::supplier;
    debtor.balance = -250.5;
    debtor.whatsapp = QStringLiteral("964770");
    debtor.branchId = QStringLiteral("b1");
    // The fraction of a second is set on purpose: the customer compared below must come back with
    // its time intact, along with a negative, fractional balance.
    debtor.lastTransactionAt = localTime(2026, 3, 1, 8, 0, 0, 123456);
    debtor.isActive = false;
    Customer cash;
    cash.id = QStringLiteral("k0");
    cash.name = QStringLiteral("Cash");
    cash.type = CustomerType::cash;
    replaceCustomers(*store, {debtor, cash});
    EXPECT_EQ(loadCustomers(*store), (QList<Customer>{debtor, cash}));

    replacePaymentMethods(*store, {{QStringLiteral("cash"), QStringLiteral("نقد"), true}});
    // Counted over a separate connection, so the replace must already have committed when it
    // returned.
    EXPECT_EQ(operationalFile()->countRows(QStringLiteral("payment_methods")), 1);
}

// A replace removes rows absent from the new list: products 1 and 2 are gone after the second
// call. When the list repeats an id, the last entry wins without an error, so price 99 stays and
// price 1 is lost. An empty list empties the table.
TEST_F(LocalDatabaseOperations, ReplaceRewritesTheWholeTable) {
    replaceProducts(*store, {product(QStringLiteral("1"), QStringLiteral("أ")),
                            product(QStringLiteral("2"), QStringLiteral("ب"))});
    Product later = product(QStringLiteral("3"), QStringLiteral("ت"));
    later.price = 99;
    Product earlier = later;
    earlier.price = 1;
    replaceProducts(*store, {earlier, later});
    EXPECT_EQ(loadProducts(*store), QList<Product>{later});

    replaceProducts(*store, {});
    EXPECT_TRUE(loadProducts(*store).isEmpty());
}

// Two kinds of bad value are treated differently. An unreadable time costs only that field, which
// loads as no value, while an unknown customer type makes the whole load throw. Code that lists
// customers must be ready for the second case.
TEST_F(LocalDatabaseOperations, CustomerRowsThatBreakTheirMapping) {
    Customer c;
    c.id = QStringLiteral("k1");
    c.name = QStringLiteral("Ali");
    // Starting from a valid mapped row means that just the column changed afterwards can be the
    // cause of the result.
    DbRow row = customerToRow(c);
    row.set(QStringLiteral("last_transaction_at"), QStringLiteral("last tuesday"));
    store->upsertOperationalRow(QStringLiteral("customers"), row);
    ASSERT_EQ(loadCustomers(*store).size(), 1);
    EXPECT_EQ(loadCustomers(*store).first().lastTransactionAt, std::nullopt);

    row.set(QStringLiteral("type"), QStringLiteral("vip"));
    // Same id, so this overwrites the earlier row instead of adding a second one. The unreadable
    // time is still in it, but that alone did not throw above.
    store->upsertOperationalRow(QStringLiteral("customers"), row);
    EXPECT_THROW(loadCustomers(*store), RowMappingError);
}

TEST_F(LocalDatabaseOperations, SettingsDocumentsAreStoredAsJsonText) {
    // The extra pair of braces around the amount makes an array holding one object, not an object,
    // as the stored text checked below shows.
    store->savePosSettings(
        {{"store_name", "متجر النور"}, {"audit_log_records", {{{"amount", 1500.0}}}}});
    // A save merges by key: this one adds a third setting and leaves the two from the first call
    // in place.
    store->savePosSettings({{"label_size", "40x30"}});

    auto file = operationalFile();
    // The value column holds serialized JSON, so a plain string is stored with its quotes. Code
    // reading this table directly has to parse the value first.
    EXPECT_EQ(
        file->queryFirst(QStringLiteral("SELECT value FROM settings_pos WHERE key = 'store_name'"))
            ->requiredText(QStringLiteral("value")),
        QStringLiteral("\"متجر النور\""));
    // The amount is written as 1500.0, not 1500, so it is still a floating-point number when
    // parsed again.
    EXPECT_EQ(
        file->queryFirst(
                QStringLiteral("SELECT value FROM settings_pos WHERE key = 'audit_log_records'"))
            ->requiredText(QStringLiteral("value")),
        QStringLiteral("[{\"amount\":1500.0}]"));

    nlohmann::ordered_json settings = store->loadPosSettings();
    EXPECT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings["store_name"], "متجر النور");
    EXPECT_EQ(settings["label_size"], "40x30");

    // An empty key list deletes nothing; it does not mean "all". In the next call the unknown key
    // "missing" is passed over and the two real ones are still removed.
    store->deletePosSettings({});
    EXPECT_EQ(store->loadPosSettings().size(), 3u);
    store->deletePosSettings(
        {QStringLiteral("store_name"), QStringLiteral("label_size"), QStringLiteral("missing")});
    EXPECT_EQ(store->loadPosSettings(),
              nlohmann::ordered_json({{"audit_log_records", {{{"amount", 1500.0}}}}}));
}

// One value that cannot be stored rejects the whole batch. The bytes FF FE are not valid UTF-8 and
// so cannot become JSON text. "fine" stands before "broken" in the document, yet it must not be
// found afterwards; only "kept" from the earlier save remains.
TEST_F(LocalDatabaseOperations, SettingsBatchIsAllOrNothing) {
    store->savePosSettings({{"kept", 1}});
    EXPECT_THROW(store->savePosSettings({{"fine", 2}, {"broken", std::string("\xff\xfe")}}),
                 DatabaseError);
    EXPECT_EQ(store->loadPosSettings(), nlohmann::ordered_json({{"kept", 1}}));

    // Planted through the raw connection, because the service itself writes serialized JSON. One
    // malformed value fails the load as a whole instead of being skipped, so the caller never gets
    // a partial set of settings.
    operationalFile()->exec(QStringLiteral("INSERT INTO settings_pos VALUES ('bad', '{oops')"));
    EXPECT_THROW(store->loadPosSettings(), RowMappingError);
}

// Both key-value stores answer an unknown key with no value and let a later write replace the
// earlier one. Sync state also accepts no value as input, after which the key reads as if it had
// never been set.
TEST_F(LocalDatabaseOperations, MetaAndSyncStateKeepTheLastValue) {
    EXPECT_EQ(store->getMeta(QStringLiteral("base_url")), std::nullopt);
    store->setMeta(QStringLiteral("base_url"), QStringLiteral("https://a.test"));
    store->setMeta(QStringLiteral("base_url"), QStringLiteral("https://b.test"));
    EXPECT_EQ(store->getMeta(QStringLiteral("base_url")), QStringLiteral("https://b.test"));

    EXPECT_EQ(store->getSyncState(QStringLiteral("cursor")), std::nullopt);
    store->setSyncState(QStringLiteral("cursor"), QStringLiteral("c-1"));
    EXPECT_EQ(store->getSyncState(QStringLiteral("cursor")), QStringLiteral("c-1"));
    store->setSyncState(QStringLiteral("cursor"), std::nullopt);
    EXPECT_EQ(store->getSyncState(QStringLiteral("cursor")), std::nullopt);
}

TEST_F(LocalDatabaseOperations, OfflineEventsComeNewestFirst) {
    const TimePoint start = env.clock().now();
    store->addOfflineEvent(QStringLiteral("e1"), {{"userId", "u1"}},
                           QStringLiteral("system_user_added"));
    // A step of 1500 microseconds is one and a half milliseconds, so the time expected for e2
    // below checks that the half is kept and not cut off.
    env.clock().advance(std::chrono::microseconds(1500));
    store->addOfflineEvent(QStringLiteral("e2"), {{"amount", 250.0}},
                           QStringLiteral("customer_debt_payment_recorded"));
    env.clock().advance(std::chrono::seconds(1));
    store->addOfflineEvent(QStringLiteral("e3"), nlohmann::ordered_json::object(),
                           QStringLiteral("t"));

    const QList<nlohmann::ordered_json> events = store->loadOfflineEvents();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0]["id"], "e3");
    // Compares the whole object, so the shape handed to callers is fixed: id, type, the payload
    // nested under its own key, and the creation time as local ISO text.
    EXPECT_EQ(
        events[1],
        nlohmann::ordered_json(
            {{"id", "e2"},
             {"type", "customer_debt_payment_recorded"},
             {"payload", {{"amount", 250.0}}},
             {"created_at", toIsoLocal(start + std::chrono::microseconds(1500)).toStdString()}}));
    EXPECT_EQ(events[2]["created_at"], toIsoLocal(start).toStdString());

    // As with settings, an empty id list must leave the events alone. A caller that has nothing to
    // confirm can pass it without losing the three waiting events.
    store->deleteOfflineEvents({});
    EXPECT_EQ(store->loadOfflineEvents().size(), 3);
    store->deleteOfflineEvents({QStringLiteral("e1"), QStringLiteral("e3")});
    ASSERT_EQ(store->loadOfflineEvents().size(), 1);
    EXPECT_EQ(store->loadOfflineEvents().first()["id"], "e2");
}

// The two jobs are only seven microseconds apart, so creation times cut to milliseconds could tie
// and leave the order to chance. The older job is stored first, which means insertion order would
// give the wrong answer.
TEST_F(LocalDatabaseOperations, JobsAreFetchedNewestFirst) {
    const TimePoint t = env.clock().now();
    const OfflineSyncJob older = job(QStringLiteral("queue-sale-1"), t);
    const OfflineSyncJob newer =
        job(QStringLiteral("queue-sale-2"), t + std::chrono::microseconds(7));
    upsertJob(*store, older);
    upsertJob(*store, newer);
    EXPECT_EQ(fetchJobs(*store), (QList<OfflineSyncJob>{newer, older}));
}

// The rules for one job: the message survives only in the failed status, where a new one replaces
// the old and a missing one keeps it. Any other status clears the message, even if the caller
// passes one. The retry count rises by one exactly when asked, whatever the status, for example
// from 2 to 3 for both failed and syncing.
TEST_F(LocalDatabaseOperations, MarkJobStatusRules) {
    using S = SyncQueueStatus;
    const std::optional<QString> none;
    const QString old = QStringLiteral("timeout");
    const QString given = QStringLiteral("refused");
    const struct {
        const char* name;
        S newStatus;
        std::optional<QString> message;
        bool incrementRetry;
        std::optional<QString> expectedMessage;
        int expectedRetry;
    } cases[] = {
        {"failed with a message", S::failed, given, true, given, 3},
        {"failed without a message keeps the old one", S::failed, none, false, old, 2},
        {"synced clears the message", S::synced, given, false, none, 2},
        {"syncing clears the message", S::syncing, none, true, none, 3},
        {"pending clears the message", S::pending, given, false, none, 2},
    };
    // The starting row already has a failure behind it, with two retries and a message. Without
    // them, "keeps the old one" and "clears the message" could not be told apart from doing
    // nothing.
    OfflineSyncJob stored = job(QStringLiteral("queue-sale-1"), env.clock().now());
    stored.status = S::failed;
    stored.retryCount = 2;
    stored.errorMessage = old;
    // Moves the clock off the job's creation time, so the check on the update time fails if
    // marking forgets to set it. The creation time must stay where it was.
    env.clock().advance(std::chrono::minutes(5));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the same starting row back before each case. It overwrites what the previous case
        // left, so the cases do not depend on their order.
        upsertJob(*store, stored);
        markJobStatus(*store, stored.id, c.newStatus, c.message, c.incrementRetry);
        const QList<OfflineSyncJob> jobs = fetchJobs(*store);
        ASSERT_EQ(jobs.size(), 1);
        OfflineSyncJob expected = stored;
        expected.status = c.newStatus;
        expected.retryCount = c.expectedRetry;
        expected.errorMessage = c.expectedMessage;
        expected.updatedAt = env.clock().now();
        // A job the server confirmed keeps no copy of its sale.
        if (c.newStatus == S::synced) expected.payload = nlohmann::ordered_json::object();
        EXPECT_EQ(jobs.first(), expected);
    }

    // Marking an id that is not in the queue is no error, creates no row and leaves the other job
    // as it was.
    upsertJob(*store, stored);
    markJobStatus(*store, QStringLiteral("queue-sale-404"), S::synced, none, true);
    EXPECT_EQ(fetchJobs(*store), QList<OfflineSyncJob>{stored});
}

// The push's mark: every job still waiting, whatever its status, but those left out; a synced
// job and a left-out one keep every column.
TEST_F(LocalDatabaseOperations, MarkingTheWaitingJobsSyncingLeavesOutTheSyncedAndTheExcepted) {
    using S = SyncQueueStatus;
    // The clock is not advanced in this test. The update time has to come from the argument passed
    // to the marking call, five minutes later than the clock.
    const TimePoint t = env.clock().now();
    QList<OfflineSyncJob> stored;
    const struct {
        const char* id;
        S status;
        int retries;
        std::optional<QString> error;
    } jobs[] = {
        {"queue-sale-1", S::pending, 0, std::nullopt},
        {"queue-sale-2", S::failed, 2, QStringLiteral("timeout")},
        {"queue-sale-3", S::syncing, 1, std::nullopt},
        {"queue-sale-4", S::synced, 1, std::nullopt},
        {"queue-sale-5", S::failed, 4, QStringLiteral("refused")},
    };
    for (const auto& j : jobs) {
        OfflineSyncJob one = job(QString::fromLatin1(j.id), t);
        one.status = j.status;
        one.retryCount = j.retries;
        one.errorMessage = j.error;
        upsertJob(*store, one);
        // Expectations are built from the job as it reads back, so the comparison below shows only
        // what marking changed, not what storing did.
        const std::optional<OfflineSyncJob> kept = fetchJob(*store, one.id);
        ASSERT_TRUE(kept.has_value());
        stored.append(*kept);
    }
    const TimePoint at = t + std::chrono::minutes(5);
    markWaitingJobsSyncing(*store, at, {QStringLiteral("queue-sale-5")});
    for (OfflineSyncJob expected : std::as_const(stored)) {
        SCOPED_TRACE(qPrintable(expected.id));
        // Job 2 goes from failed with "timeout" to syncing without a message, but keeps its two
        // retries: this mark does not count as an attempt. Job 3 was syncing already and still
        // gets the new update time.
        if (expected.status != S::synced && expected.id != QStringLiteral("queue-sale-5")) {
            expected.status = S::syncing;
            expected.errorMessage.reset();
            expected.updatedAt = at;
        }
        EXPECT_EQ(fetchJob(*store, expected.id), std::optional<OfflineSyncJob>(expected));
    }
}

// A commit that does not wait for the disk is still a transaction, and the commits after it
// wait again.
TEST_F(LocalDatabaseOperations, AnUnsyncedTransactionKeepsAllOrNothingAndRestoresTheLevel) {
    // A type of the test's own, so the expected throw can come only from the test's lambda and not
    // from a database error.
    struct WentWrong {};
    // Reads the setting from the store's connection. It belongs to a connection and not to the
    // file, so asking through a second connection would say nothing about this one.
    const auto level = [&] {
        SqliteDatabase& db = *store->operationalDatabase();
        return db.queryFirst(QStringLiteral("PRAGMA synchronous"))->columns().first().second;
    };
    const SqlValue full = level();
    // In SQLite 2 stands for FULL, where a commit waits for the disk. The test relies on starting
    // there; otherwise "restored" would prove little.
    ASSERT_EQ(full, SqlValue(std::int64_t{2}));
    const auto queue = [&](SqliteDatabase&) {
        upsertJob(*store, job(QStringLiteral("queue-sale-1"), env.clock().now()));
    };

    // The failing path: the job queued before the throw is undone, the caller's own exception
    // comes through unchanged, and the level is back afterwards. A level left lowered would weaken
    // the later commits on this connection.
    EXPECT_THROW(runInUnsyncedOperationalTransaction(*store, [&](SqliteDatabase& db) {
        queue(db);
        throw WentWrong{};
    }),
                 WentWrong);
    EXPECT_TRUE(fetchJobs(*store).isEmpty());
    EXPECT_EQ(level(), full);

    EXPECT_TRUE(runInUnsyncedOperationalTransaction(*store, queue));
    EXPECT_EQ(fetchJobs(*store).size(), 1);
    EXPECT_EQ(level(), full);

    // Inside another transaction it joins it, which the outer one may still undo.
    EXPECT_THROW(store->runInOperationalTransaction([&](SqliteDatabase&) {
        runInUnsyncedOperationalTransaction(*store, [&](SqliteDatabase&) {
            upsertJob(*store, job(QStringLiteral("queue-sale-2"), env.clock().now()));
        });
        throw WentWrong{};
    }),
                 WentWrong);
    // The one job is queue-sale-1 from the commit above. Queue-sale-2 went with the outer
    // transaction, although the inner call had finished without an error.
    EXPECT_EQ(fetchJobs(*store).size(), 1);
    EXPECT_EQ(level(), full);
}

TEST_F(LocalDatabaseOperations, OperationalTransactionKeepsAllOrNothing) {
    struct StockWentWrong {};
    const DbRow sale{{QStringLiteral("id"), QStringLiteral("sale-1")},
                     {QStringLiteral("number"), QStringLiteral("INV-1")},
                     {QStringLiteral("created_at"), toIsoLocal(env.clock().now())},
                     {QStringLiteral("is_draft"), sqlFlag(false)},
                     {QStringLiteral("data"), QStringLiteral("{\"id\":\"sale-1\"}")}};
    // The service's own operations join the caller's transaction.
    const auto recordSale = [&](SqliteDatabase& db) {
        // This row is written through the connection handed in, the next two through the service.
        // Both ways must reach the same transaction, or a failed sale could leave its queue entry
        // or its products behind.
        upsertRow(db, QStringLiteral("sales"), sale);
        replaceProducts(*store, {product(QStringLiteral("1"), QStringLiteral("أ"))});
        upsertJob(*store, job(QStringLiteral("queue-sale-1"), env.clock().now()));
    };

    // Throws after the three writes have been made, so the empty tables below show a rollback and
    // not writes that never happened.
    EXPECT_THROW(store->runInOperationalTransaction([&](SqliteDatabase& db) {
        recordSale(db);
        throw StockWentWrong{};
    }),
                 StockWentWrong);
    EXPECT_TRUE(store->loadOperationalRows(QStringLiteral("sales"), QStringLiteral("created_at"))
                    .isEmpty());
    EXPECT_TRUE(loadProducts(*store).isEmpty());
    EXPECT_TRUE(fetchJobs(*store).isEmpty());

    // The same work, this time without the throw, returns true and leaves one row in each of the
    // three tables. The failed attempt before it must not block or duplicate anything.
    EXPECT_TRUE(store->runInOperationalTransaction(recordSale));
    const QList<DbRow> sales =
        store->loadOperationalRows(QStringLiteral("sales"), QStringLiteral("created_at"));
    ASSERT_EQ(sales.size(), 1);
    EXPECT_EQ(sales.first().requiredText(QStringLiteral("number")), QStringLiteral("INV-1"));
    EXPECT_EQ(loadProducts(*store).size(), 1);
    EXPECT_EQ(fetchJobs(*store).size(), 1);
}

TEST_F(LocalDatabaseOperations, AReaderOfItsOwnSeesWhatIsCommittedAndWritesNothing) {
    store->upsertOperationalRow(QStringLiteral("products"),
                                productToRow(product(QStringLiteral("1"), QStringLiteral("أ"))));
    const auto storedIds = [](SqliteDatabase& db) {
        QStringList ids;
        for (const DbRow& row : db.query(QStringLiteral("SELECT id FROM products ORDER BY id"))) {
            ids << row.requiredText(QStringLiteral("id"));
        }
        return ids;
    };
    {
        // The caller owns this connection, and the block closes it before the store is used again.
        const std::unique_ptr<SqliteDatabase> reader = store->openOperationalReader();
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(storedIds(*reader), QStringList{QStringLiteral("1")});
        // The reader refuses writes with an error instead of ignoring them, so code that writes
        // through it by mistake is noticed. The count after the block confirms that the product is
        // still there.
        EXPECT_THROW(reader->exec(QStringLiteral("DELETE FROM products")), DatabaseError);
    }
    EXPECT_EQ(loadProducts(*store).size(), 1);

    // Inside a transaction a reader of its own would miss its rows: there is none.
    EXPECT_TRUE(store->runInOperationalTransaction([&](SqliteDatabase& db) {
        upsertRow(db, QStringLiteral("products"),
                  productToRow(product(QStringLiteral("2"), QStringLiteral("ب"))));
        EXPECT_EQ(store->openOperationalReader(), nullptr);
    }));
    // The temporary reader lives until the full expression ends, long enough for the query, and
    // the ids are returned as copies. Product 2 shows up now that its transaction has committed.
    EXPECT_EQ(storedIds(*store->openOperationalReader()),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // Without a store there is nothing to read.
    store->configureForSession(std::nullopt);
    EXPECT_EQ(store->openOperationalReader(), nullptr);
}

TEST_F(LocalDatabaseOperations, ALentConnectionsTransactionTakesTheStoresWritesUntilItEnds) {
    // Both connections point at the same file. Holding the store's own one here lets the test
    // check that exactly this object is put back, and look at committed rows while the other is
    // lent.
    const std::shared_ptr<SqliteDatabase> own = store->operationalDatabase();
    const std::shared_ptr<SqliteDatabase> lent = SqliteDatabase::open(own->path());
    // Goes through the service without naming a connection, so the row lands in whichever one the
    // store is using at that moment.
    const auto upsert = [&](const char* id) {
        store->upsertOperationalRow(QStringLiteral("products"),
                                    productToRow(product(QString::fromLatin1(id), u"أ"_s)));
    };
    {
        // The transaction belongs to the worker and begins before the connection is lent. Lending
        // neither starts nor ends it.
        SqliteTransaction worker(*lent);
        store->runWithOperationalConnection(lent, [&] {
            EXPECT_EQ(store->operationalDatabase(), lent);
            // Joins the lent connection's transaction, so nothing is committed yet.
            EXPECT_TRUE(store->runInOperationalTransaction([&](SqliteDatabase& db) {
                EXPECT_EQ(&db, lent.get());
                upsert("1");
            }));
            // The service's call has returned true, but that was not a commit. The worker's
            // transaction is still open and alone decides what happens to the row.
            EXPECT_TRUE(lent->inTransaction());
        });
        EXPECT_EQ(store->operationalDatabase(), own);
        // Zero because the row is not committed yet, and still zero after the block because the
        // worker never commits. The two checks together show that the write went to the lent
        // connection only.
        EXPECT_EQ(own->countRows(u"products"_s), 0);
    }  // rolled back
    EXPECT_EQ(own->countRows(u"products"_s), 0);

    // Given back also when the work fails.
    EXPECT_THROW(store->runWithOperationalConnection(
                     lent, [] { throw std::runtime_error("the work failed"); }),
                 std::runtime_error);
    EXPECT_EQ(store->operationalDatabase(), own);
    // Stored over the store's own connection again and committed at once. Had the lent one stayed
    // in place after the exception, the identity check above would fail.
    upsert("2");
    EXPECT_EQ(own->countRows(u"products"_s), 1);

    // Only a connection to the open store is taken.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    bool ran = false;
    // The connection is checked before the work starts: the flag stays false, so a connection to
    // another file cannot receive any of the store's writes.
    EXPECT_THROW(store->runWithOperationalConnection(
                     SqliteDatabase::open(elsewhere.filePath(u"other.sqlite"_s)),
                     [&] { ran = true; }),
                 std::logic_error);
    EXPECT_FALSE(ran);
}

// A read of the window's takes a snapshot, not the write lock: a long writer of another
// connection is neither asked to give way nor waited for.
TEST_F(LocalDatabaseOperations, AReadSeesWhatIsCommittedAndLeavesALongWriterAtWork) {
    const auto upsert = [](SqliteDatabase& db, const char* id) {
        upsertRow(db, u"products"_s, productToRow(product(QString::fromLatin1(id), u"أ"_s)));
    };
    const auto storedIds = [&] {
        QStringList ids;
        // Reading returns false when no store is open. The marker text keeps that case apart from
        // an open store whose table is empty.
        const bool read = store->readOperational([&](SqliteDatabase& db) {
            for (const DbRow& row : db.query(u"SELECT id FROM products ORDER BY id"_s)) {
                ids << row.requiredText(u"id"_s);
            }
        });
        return read ? ids : QStringList{u"<no store>"_s};
    };
    upsert(*store->operationalDatabase(), "1");

    const std::unique_ptr<SqliteDatabase> writer =
        SqliteDatabase::open(store->operationalDatabase()->path());
    // Counts how often the writer is asked to give way. It must stay at zero, since a plain read
    // has no need of the write lock.
    int asks = 0;
    const WriteGiveWay giveWay(*writer, [&] { ++asks; });
    {
        SqliteTransaction writing(*writer);
        upsert(*writer, "2");
        // Product 2 is written but not committed, so the read returns at once with product 1
        // alone. The writer's transaction must still be open afterwards, and its commit goes
        // through.
        EXPECT_EQ(storedIds(), QStringList{u"1"_s});
        EXPECT_EQ(asks, 0);
        EXPECT_TRUE(writer->inTransaction());
        writing.commit();
    }

    // Inside the store's own transaction it reads that one's rows.
    EXPECT_TRUE(store->runInOperationalTransaction([&](SqliteDatabase& db) {
        upsert(db, "3");
        // Product 2 is visible because the other writer has committed, product 3 because the read
        // runs on the connection that wrote it. The read must not end the transaction it runs in.
        EXPECT_EQ(storedIds(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    }));
    EXPECT_FALSE(store->operationalDatabase()->inTransaction());

    store->configureForSession(std::nullopt);
    EXPECT_EQ(storedIds(), QStringList{u"<no store>"_s});
}

TEST_F(LocalDatabaseOperations, RecordRowHelpers) {
    // The store lists the branches its rows name.
    store->operationalDatabase()->exec(
        u"INSERT INTO branches (id, name) VALUES ('b1', 'الرئيسي'), ('branch-main', 'الرئيسي'), ('branch-karada', 'الكرادة')"_s);
    // Builds a held invoice whose creation time lies the given number of minutes after the test
    // clock; the remaining columns are the same for each row.
    auto held = [&](const char* id, int minutes) {
        return DbRow{{QStringLiteral("id"), QString::fromLatin1(id)},
                     {QStringLiteral("created_at"),
                      toIsoLocal(env.clock().now() + std::chrono::minutes(minutes))},
                     {QStringLiteral("branch_id"), QStringLiteral("b1")},
                     {QStringLiteral("data"), QStringLiteral("{}")}};
    };
    // Times of 0, 5 and 1 minutes give h2, h3, h1 when sorted newest first. That matches neither
    // the order of insertion nor the order of ids in either direction, so only the time column can
    // produce it.
    store->upsertOperationalRow(QStringLiteral("held_invoices"), held("h1", 0));
    store->upsertOperationalRow(QStringLiteral("held_invoices"), held("h2", 5));
    store->upsertOperationalRow(QStringLiteral("held_invoices"), held("h3", 1));
    QStringList ids;
    for (const DbRow& row :
         store->loadOperationalRows(QStringLiteral("held_invoices"), QStringLiteral("created_at"),
                                    SortOrder::descending)) {
        ids << row.requiredText(QStringLiteral("id"));
    }
    EXPECT_EQ(ids, QStringList({QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h1")}));
    store->deleteOperationalRow(QStringLiteral("held_invoices"), QStringLiteral("h3"));
    EXPECT_EQ(
        store->loadOperationalRows(QStringLiteral("held_invoices"), QStringLiteral("id")).size(),
        2);

    // Stock rows have no id of their own. Branch and product together identify one, which the
    // upserts below depend on.
    const auto stock = [](const char* branch, std::int64_t quantity) {
        return DbRow{{QStringLiteral("branch_id"), QString::fromLatin1(branch)},
                     {QStringLiteral("product_id"), QStringLiteral("p1")},
                     {QStringLiteral("quantity"), quantity}};
    };
    store->upsertOperationalRow(QStringLiteral("branch_stock"), stock("branch-main", 10));
    store->upsertOperationalRow(QStringLiteral("branch_stock"), stock("branch-karada", 4));
    // Same branch and product as the first row, so the quantity is replaced, not added: 10 becomes
    // 7, not 17. The other branch keeps its 4, and "branch-karada" is listed before "branch-main"
    // because the rows are sorted by branch id.
    store->upsertOperationalRow(QStringLiteral("branch_stock"), stock("branch-main", 7));
    EXPECT_EQ(
        store->loadOperationalRows(QStringLiteral("branch_stock"), QStringLiteral("branch_id")),
        (QList<DbRow>{stock("branch-karada", 4), stock("branch-main", 7)}));
}

}  // namespace
}  // namespace dovrel::test
