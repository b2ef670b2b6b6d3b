/*
 * Checks how the tables of an old single-file launcher are copied into the store file of the user
 * named in its session. The copy runs as part of opening the store; a meta entry marks it as done,
 * and without that entry the next start tries again. The tests write the old file through a raw
 * connection, open the store, and let it go before opening it again as a second start.
 */
#include "local_database_fixture.h"

#include "core/database/operational_schema.h"
#include "features/sync/data/offline_sales_queue.h"
#include "shared/data/synced_tables.h"

#include <nlohmann/json.hpp>

namespace dovrel::test {
namespace {

// A launcher file of the old single-file layout: version 2, the store's tables inside, a session
// row without the store columns and with the token in the clear.
class LegacyLauncher : public LocalDatabaseTest {
protected:
    // Derived from the username in the session row below: 'Sara  K' is put in lower case and its
    // two spaces become one underscore, giving "sara_k", which is also the store's scope key.
    const QString ownerFile = QStringLiteral("dovrel_pos_sara_k.sqlite");

    // secondSku is pasted into the statement as SQL, so a text needs its own quotes. Passing NULL
    // works here because the old table allows an empty sku.
    void writeLegacyLauncher(const char* secondSku = "'S2'") {
        auto db = raw(LocalDatabaseService::launcherFileName);
        // The old products table differs from the store's in both directions: it has legacy_flag,
        // which the store lacks, and has no columns for the least stock or the active flag.
        db->exec(QStringLiteral(R"(
CREATE TABLE app_meta (key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE auth_session (id INTEGER PRIMARY KEY CHECK (id = 1), access_token TEXT NOT NULL,
  user_id INTEGER NOT NULL, username TEXT NOT NULL, display_name TEXT NOT NULL,
  base_url TEXT NOT NULL, branch_id TEXT NOT NULL, branch_name TEXT NOT NULL,
  saved_at TEXT NOT NULL);
INSERT INTO auth_session VALUES (1, 'plain-1', 3, 'Sara  K', 'Sara', 'https://x.test',
  'branch-main', 'Main', '2025-01-02T03:04:05.000');
CREATE TABLE categories (id TEXT PRIMARY KEY, name_ar TEXT NOT NULL, name_en TEXT NOT NULL);
INSERT INTO categories VALUES ('c1', 'عام', 'General');
CREATE TABLE customers (id TEXT PRIMARY KEY, name TEXT NOT NULL, phone TEXT NOT NULL,
  type TEXT NOT NULL, balance REAL NOT NULL);
CREATE TABLE products (id TEXT PRIMARY KEY, sku TEXT, barcode TEXT NOT NULL,
  name_ar TEXT NOT NULL, name_en TEXT NOT NULL, category_id TEXT NOT NULL,
  unit_name_ar TEXT NOT NULL, unit_name_en TEXT NOT NULL, price REAL NOT NULL,
  cost REAL NOT NULL, stock INTEGER NOT NULL, is_new INTEGER NOT NULL, legacy_flag TEXT);
INSERT INTO products VALUES ('p1', 'S1', 'B1', 'ب', 'B', 'c1', 'قطعة', 'pc', 1500, 900.5, 4, 1, 'x');
)") + QStringLiteral("INSERT INTO products VALUES ('p2', %1, 'B2', 'أ', 'A', 'c1', 'قطعة', "
                     "'pc', 250, 100, 9, 0, 'y');")
                     .arg(QString::fromLatin1(secondSku)));
        // Marks the file as the old layout; opening the store later raises this number to 6.
        db->setUserVersion(2);
    }

    // Counts through a connection of its own, so it sees what the launcher file holds and not what
    // the store has loaded.
    std::int64_t launcherProducts() {
        return raw(LocalDatabaseService::launcherFileName)->countRows(QStringLiteral("products"));
    }
};

TEST_F(LegacyLauncher, IsCopiedOnceIntoTheOwnersEmptyStore) {
    writeLegacyLauncher();
    {
        auto store = openStore();
        EXPECT_EQ(store->operationalScopeKey(), QStringLiteral("sara_k"));
        const QList<Product> products = loadProducts(*store);
        ASSERT_EQ(products.size(), 2);
        EXPECT_EQ(products[0].id, QStringLiteral("p2"));  // "أ" sorts before "ب"
        EXPECT_EQ(products[1].cost, 900.5);
        // The old row has no value for this or for the active flag, so both come from the store's
        // defaults: 5 and true.
        EXPECT_EQ(products[1].minStock, 5);
        EXPECT_TRUE(products[1].isActive);
        EXPECT_TRUE(products[1].isNew);
        EXPECT_EQ(loadCategories(*store).size(), 1);
        EXPECT_EQ(store->getMeta(LocalDatabaseService::legacyMigratedMetaKey),
                  QStringLiteral("sara_k"));
        // The session row is carried over as well: a token kept in the clear by the old layout
        // still signs the user in.
        EXPECT_EQ(store->loadAuthSession()->accessToken, QStringLiteral("plain-1"));
        // The rows are copied, not moved. As they stay in the launcher, the done mark alone tells
        // the next start to leave them there.
        EXPECT_EQ(launcherProducts(), 2);
        EXPECT_EQ(raw(LocalDatabaseService::launcherFileName)->userVersion(), 6);
        // Emptied by the user: the next start must not bring the old rows back.
        replaceProducts(*store, {});
        replaceCategories(*store, {});
    }
    auto store = openStore();
    EXPECT_TRUE(loadProducts(*store).isEmpty());
    EXPECT_TRUE(loadCategories(*store).isEmpty());
}

TEST_F(LegacyLauncher, IsNotCopiedOverAStoreThatHasRowsAndIsTriedAgainLater) {
    writeLegacyLauncher();
    {
        // Builds the owner's file before the first start and gives it a single setting, which is
        // enough for the store to count as not empty.
        auto owner = raw(ownerFile);
        prepareOperationalDatabase(*owner);
        owner->exec(QStringLiteral("INSERT INTO settings_pos VALUES ('store_name', '\"mine\"')"));
    }
    {
        auto store = openStore();
        EXPECT_TRUE(loadProducts(*store).isEmpty());
        // Setting values are stored as JSON, so the quoted text in the row reads back as plain
        // mine.
        EXPECT_EQ(store->loadPosSettings()["store_name"], "mine");
        // A skipped copy must not be marked as done, or the retry below would not happen.
        EXPECT_EQ(store->getMeta(LocalDatabaseService::legacyMigratedMetaKey), std::nullopt);
        // Takes away the one row that stood in the way, so the next start finds an empty store and
        // copies.
        store->deletePosSettings({QStringLiteral("store_name")});
    }
    auto store = openStore();
    EXPECT_EQ(loadProducts(*store).size(), 2);
    EXPECT_EQ(store->getMeta(LocalDatabaseService::legacyMigratedMetaKey),
              QStringLiteral("sara_k"));
}

TEST_F(LegacyLauncher, AFailingCopyLeavesTheStoreEmptyAndOpenAndIsTriedAgain) {
    writeLegacyLauncher("NULL");  // the store's products.sku is NOT NULL
    {
        // A failed copy must not keep the program from starting: the store opens under the owner's
        // key, just without the old rows.
        auto store = openStore();
        EXPECT_EQ(store->operationalScopeKey(), QStringLiteral("sara_k"));
        EXPECT_TRUE(loadProducts(*store).isEmpty());
        EXPECT_TRUE(loadCategories(*store).isEmpty());  // copied before products, rolled back
        EXPECT_EQ(store->getMeta(LocalDatabaseService::legacyMigratedMetaKey), std::nullopt);
    }
    // Repairs the row at its source. The failed attempt left the launcher's rows in place, so the
    // next start can copy them from there.
    raw(LocalDatabaseService::launcherFileName)
        ->exec(QStringLiteral("UPDATE products SET sku = 'S2' WHERE id = 'p2'"));
    auto store = openStore();
    EXPECT_EQ(loadProducts(*store).size(), 2);
    EXPECT_EQ(loadCategories(*store).size(), 1);
}

// The old file's lists are the shop's records, whatever branch they name: its copy opens, and
// so does every start after it.
TEST_F(LegacyLauncher, ListsNamingABranchTheCopiedListLacksAreKeptAndEveryStartOpens) {
    writeLegacyLauncher();
    // The branch list names "b-1" alone, while the shift belongs to "b-9". The shifts sit in a
    // settings value as a JSON list, which the store turns into rows of work_shifts.
    raw(LocalDatabaseService::launcherFileName)->exec(QStringLiteral(R"(
CREATE TABLE branches (id TEXT PRIMARY KEY, name TEXT NOT NULL);
INSERT INTO branches VALUES ('b-1', 'فرع السوق');
CREATE TABLE settings_pos (key TEXT PRIMARY KEY, value TEXT);
INSERT INTO settings_pos VALUES ('work_shifts_records',
  '[{"id":"shift-9","branch_id":"b-9","status":"open","opened_at":"2025-01-02T08:00:00.000"}]');
)"));
    // The first start makes the copy; the second opens a store that already holds the row with the
    // unlisted branch. Either could fail on its own.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        std::unique_ptr<LocalDatabaseService> store;
        ASSERT_NO_THROW(store = openStore());
        ASSERT_NO_THROW(store->loadAuthSession());
        EXPECT_EQ(store->getMeta(LocalDatabaseService::legacyMigratedMetaKey),
                  QStringLiteral("sara_k"));
        EXPECT_EQ(loadProducts(*store).size(), 2);
        auto owner = raw(ownerFile);
        EXPECT_EQ(owner->queryFirst(QStringLiteral("SELECT branch_id FROM work_shifts WHERE id = 'shift-9'"))
                      ->requiredText(QStringLiteral("branch_id")),
                  QStringLiteral("b-9"));
        // Still one row after the second start: the list is not turned into rows twice.
        EXPECT_EQ(owner->countRows(QStringLiteral("work_shifts")), 1);
    }
}

TEST_F(LegacyLauncher, ColumnsTheStoreTableLacksAreLeftOut) {
    writeLegacyLauncher();
    // The returned store is dropped at once, so it is closed before the owner's file is examined.
    openStore();
    auto owner = raw(ownerFile);
    EXPECT_FALSE(
        owner->columnsOf(QStringLiteral("products")).contains(QStringLiteral("legacy_flag")));
    // The extra column costs no rows: both products arrive without it.
    EXPECT_EQ(owner->countRows(QStringLiteral("products")), 2);
}

// The old file kept each queued sale's copy in the job's row; the store keeps it beside the job,
// and a job the server has not confirmed is sent with it.
TEST_F(LegacyLauncher, QueuedJobsKeepTheirCopiesOfTheSales) {
    writeLegacyLauncher();
    // Two jobs that differ in status, one failed after two tries and one already synced, so the
    // test can tell keeping a copy from sending it.
    raw(LocalDatabaseService::launcherFileName)->exec(QStringLiteral(R"(
CREATE TABLE offline_sales_queue (id TEXT PRIMARY KEY, operation_type TEXT NOT NULL,
  reference_id TEXT NOT NULL, document_number TEXT NOT NULL, payload TEXT NOT NULL,
  status TEXT NOT NULL, retry_count INTEGER NOT NULL DEFAULT 0, error_message TEXT,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
INSERT INTO offline_sales_queue VALUES
  ('queue-sale-s-1', 'sale', 's-1', 'SAL-1', '{"id":"s-1","total":1500.0}', 'failed', 2,
   'timeout', '2025-01-02T03:04:05.000', '2025-01-02T03:05:05.000'),
  ('queue-sale-s-2', 'sale', 's-2', 'SAL-2', '{"id":"s-2"}', 'synced', 0, NULL,
   '2025-01-02T03:04:06.000', '2025-01-02T03:05:05.000');
)"));
    auto store = openStore();
    const QList<OfflineSyncJob> jobs = fetchJobs(*store);
    ASSERT_EQ(jobs.size(), 2);
    // The newest job comes first: s-2 was queued one second after s-1.
    EXPECT_EQ(jobs[0].id, QStringLiteral("queue-sale-s-2"));
    EXPECT_EQ(jobs[0].payload, nlohmann::ordered_json::parse(R"({"id":"s-2"})"));
    EXPECT_EQ(jobs[1].status, SyncQueueStatus::failed);
    EXPECT_EQ(jobs[1].retryCount, 2);
    const OutgoingJobs outgoing = fetchOutgoingJobs(*store);
    // The synced job is left out, although its copy is kept; the failed one is due to be sent
    // again.
    EXPECT_EQ(outgoing.ids, QStringList{QStringLiteral("queue-sale-s-1")});
    // The job's key, reference and number come first, then the members of the stored sale in the
    // same object. The comparison is by bytes, so the order of the members and the form 1500.0
    // count too.
    EXPECT_EQ(outgoing.sales, QByteArray(R"({"idempotency_key":"queue-sale-s-1",)"
                                         R"("reference_id":"s-1","document_number":"SAL-1",)"
                                         R"("id":"s-1","total":1500.0})"));
}

}  // namespace
}  // namespace dovrel::test
