/*
 * Checks which database files exist and which one is open as sessions come and go. A launcher file
 * holds the session and the app's meta values, and each store has a file of its own, named after a
 * key derived from the store id. Saving a store session opens that file, while clearing the
 * session or saving a platform one closes it; the launcher stays open throughout. The tests follow
 * this through first start, switching, restart, damage, upgrade and file permissions. Several
 * close a service at the end of a block and open a new one on the same folder to stand for the
 * next start.
 */
#include "local_database_fixture.h"

#include "core/database/database_error.h"
#include "core/database/operational_schema.h"
#include "core/database/scope_key.h"
#include "features/sync/data/offline_sales_queue.h"
#include "shared/data/synced_tables.h"

#include <QFile>
#include <QFileInfo>

namespace dovrel::test {
namespace {

using LocalDatabaseScope = LocalDatabaseTest;

TEST_F(LocalDatabaseScope, FirstStartCreatesOnlyTheLauncherAndDropsOperationalWork) {
    auto store = openStore();

    ASSERT_TRUE(QFileInfo::exists(launcherPath()));
    {
        // Opened inside a block so this extra connection is closed before the service goes on
        // working with its files.
        auto launcher = raw(LocalDatabaseService::launcherFileName);
        EXPECT_EQ(launcher->userVersion(), 6);
        EXPECT_TRUE(launcher->tableExists(QStringLiteral("app_meta")));
        EXPECT_TRUE(launcher->tableExists(QStringLiteral("auth_session")));
        EXPECT_FALSE(launcher->tableExists(QStringLiteral("products")));
    }
    EXPECT_FALSE(store->hasOperationalDatabase());
    EXPECT_EQ(store->operationalScopeKey(), std::nullopt);

    // Writes without a store land nowhere, not even in the store opened afterwards.
    replaceProducts(*store, {product(QStringLiteral("1"), QStringLiteral("أ"))});
    store->savePosSettings({{"store_name", "x"}});
    store->setSyncState(QStringLiteral("cursor"), QStringLiteral("c1"));
    store->addOfflineEvent(QStringLiteral("e1"), {{"a", 1}}, QStringLiteral("t"));
    OfflineSyncJob job;
    job.id = QStringLiteral("queue-sale-1");
    upsertJob(*store, job);
    bool ran = false;
    // Without a store the work is not called at all, and the result is false. Callers have to
    // check it, because no exception tells them that nothing was saved.
    EXPECT_FALSE(store->runInOperationalTransaction([&](SqliteDatabase&) { ran = true; }));
    EXPECT_FALSE(ran);
    // The first pass reads with no store open. Saving the session at its end opens a new store,
    // and the second pass reads that one, which must be just as empty: the earlier writes were
    // dropped, not held back for later.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(loadProducts(*store).isEmpty());
        EXPECT_TRUE(store->loadPosSettings().empty());
        EXPECT_EQ(store->getSyncState(QStringLiteral("cursor")), std::nullopt);
        EXPECT_TRUE(store->loadOfflineEvents().isEmpty());
        EXPECT_TRUE(fetchJobs(*store).isEmpty());
        EXPECT_TRUE(
            store->loadOperationalRows(QStringLiteral("sales"), QStringLiteral("created_at"))
                .isEmpty());
        store->saveAuthSession(storeSession(QStringLiteral("s-1")));
    }
    // The pattern leaves out SQLite's side files, whose names end in "-wal" and "-shm". What
    // remains is the launcher and the one store that was opened.
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*.sqlite")}, QDir::Files),
              QStringList({QStringLiteral("dovrel_pos_local.sqlite"),
                           QStringLiteral("dovrel_pos_s-1.sqlite")}));
}

// The key is the store id trimmed, in lower case, with the inner space turned into an underscore:
// " AbC-12 3 " becomes "abc-12_3". Changing this rule would make existing stores look for a
// different file name and appear empty.
TEST_F(LocalDatabaseScope, StoreSessionOpensTheFileOfItsScopeKey) {
    auto store = openStore();
    store->saveAuthSession(storeSession(QStringLiteral(" AbC-12 3 ")));
    EXPECT_EQ(store->operationalScopeKey(), QStringLiteral("abc-12_3"));
    EXPECT_TRUE(QFileInfo::exists(filePath(QStringLiteral("dovrel_pos_abc-12_3.sqlite"))));

    // The session carries a store id, but its scope is the platform. That closes the store that
    // was open and creates no file for "s-2".
    AuthSession platformSession = storeSession(QStringLiteral("s-2"));
    platformSession.authScope = QStringLiteral("platform");
    store->saveAuthSession(platformSession);
    EXPECT_FALSE(store->hasOperationalDatabase());
    EXPECT_FALSE(QFileInfo::exists(filePath(QStringLiteral("dovrel_pos_s-2.sqlite"))));
}

TEST_F(LocalDatabaseScope, ADamagedStoreFileIsNamedWithItsFolderAndNeverWrittenOver) {
    {
        // Leaves a stored session for "s-1" in the launcher, so the next start tries to open that
        // store's file by itself.
        auto store = openStore();
        store->saveAuthSession(storeSession(QStringLiteral("s-1")));
    }
    const QString path = filePath(QStringLiteral("dovrel_pos_s-1.sqlite"));
    // With a leftover write-ahead log SQLite might restore good pages over the damaged ones.
    // Removing both side files makes sure the damage is what gets read.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    // The escape ends at "g", which is no hex digit, so the piece is 14 bytes long and the file
    // 8400. It does not begin with the header SQLite expects.
    const QByteArray damaged = QByteArray("\x13garbage page ").repeated(600);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    // Caught by hand because the message matters too: it has to name the file and its folder, the
    // latter with the separators of the platform, so the user can find it.
    try {
        openStore();
        ADD_FAILURE() << "a damaged store file opened";
    } catch (const DatabaseError& e) {
        const QString reason = QString::fromUtf8(e.what());
        EXPECT_TRUE(reason.contains(QStringLiteral("«dovrel_pos_s-1.sqlite»"))) << e.what();
        EXPECT_TRUE(reason.contains(QStringLiteral("«%1»").arg(QDir::toNativeSeparators(folder()))))
            << e.what();
    }
    // The bytes must be exactly those written above. Opening may fail, but it must not replace the
    // file with a new, empty database.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

TEST_F(LocalDatabaseScope, SwitchingStoresKeepsEachStoresData) {
    auto store = openStore();
    store->saveAuthSession(storeSession(QStringLiteral("store-a")));
    replaceProducts(*store, {product(QStringLiteral("a1"), QStringLiteral("أ"))});
    // Store B starts empty although store A has just been filled, so the two do not share a table.
    store->saveAuthSession(storeSession(QStringLiteral("Store-B")));
    EXPECT_EQ(store->operationalScopeKey(), QStringLiteral("store-b"));
    EXPECT_TRUE(loadProducts(*store).isEmpty());
    replaceProducts(*store, {product(QStringLiteral("b1"), QStringLiteral("ب"))});

    // A different spelling of the first id leads back to the same file, since the key ignores
    // case. Product a1 is there and b1 is not.
    store->saveAuthSession(storeSession(QStringLiteral("STORE-A")));
    ASSERT_EQ(loadProducts(*store).size(), 1);
    EXPECT_EQ(loadProducts(*store).first().id, QStringLiteral("a1"));
}

TEST_F(LocalDatabaseScope, AStoreThatCannotOpenLeavesTheCurrentOneOpen) {
    auto store = openStore();
    store->saveAuthSession(storeSession(QStringLiteral("s-1")));
    replaceProducts(*store, {product(QStringLiteral("1"), QStringLiteral("أ"))});
    // A folder under the name of the database file makes opening fail on purpose.
    QDir().mkpath(filePath(QStringLiteral("dovrel_pos_s-2.sqlite")));  // not a database file

    EXPECT_THROW(store->saveAuthSession(storeSession(QStringLiteral("s-2"))), DatabaseError);
    // The failed switch must leave key and connection as they were. If the old store were given up
    // before the new one had opened, the user would be left with none.
    EXPECT_EQ(store->operationalScopeKey(), QStringLiteral("s-1"));
    EXPECT_EQ(loadProducts(*store).size(), 1);
}

TEST_F(LocalDatabaseScope, TheStoredSessionReopensItsStoreAtTheNextStart) {
    const AuthSession session = storeSession(QStringLiteral("s-1"), QStringLiteral("tok"));
    {
        auto store = openStore();
        store->saveAuthSession(session);
        replaceProducts(*store, {product(QStringLiteral("1"), QStringLiteral("أ"))});
    }
    // No session is saved on this new service. The store opens from what the launcher kept, and
    // the session read back equals the one saved, token included.
    auto store = openStore();
    EXPECT_EQ(store->operationalScopeKey(), QStringLiteral("s-1"));
    EXPECT_EQ(loadProducts(*store).size(), 1);
    EXPECT_EQ(store->loadAuthSession(), session);
}

TEST_F(LocalDatabaseScope, ClearingTheSessionClosesTheStoreButNotTheLauncher) {
    auto store = openStore();
    store->saveAuthSession(storeSession(QStringLiteral("s-1")));
    replaceProducts(*store, {product(QStringLiteral("1"), QStringLiteral("أ"))});
    store->setMeta(QStringLiteral("base_url"), QStringLiteral("https://x.test"));

    // The base URL survives because meta values are kept in the launcher. The product list is
    // empty because no store is open, not because the store's file was cleared.
    store->clearAuthSession();
    EXPECT_FALSE(store->hasOperationalDatabase());
    EXPECT_EQ(store->getMeta(QStringLiteral("base_url")), QStringLiteral("https://x.test"));
    EXPECT_TRUE(loadProducts(*store).isEmpty());
    EXPECT_EQ(store->loadAuthSession(), std::nullopt);
    // A fresh start must not find the session again, so it opens no store.
    EXPECT_FALSE(openStore()->hasOperationalDatabase());
}

TEST_F(LocalDatabaseScope, AnOlderStoreFileIsUpgradedWithTheRecordTables) {
    {
        // Builds a store file by hand at schema version 2 with one table and one setting. It is
        // closed before the service opens it, and the upgrade has to keep the row.
        auto old = raw(QStringLiteral("dovrel_pos_s-1.sqlite"));
        old->exec(
            QStringLiteral("CREATE TABLE settings_pos (key TEXT PRIMARY KEY, value TEXT);"
                           "INSERT INTO settings_pos VALUES ('store_name', '\"old\"');"));
        old->setUserVersion(2);
    }
    auto store = openStore();
    store->saveAuthSession(storeSession(QStringLiteral("s-1")));
    EXPECT_EQ(store->loadPosSettings()["store_name"], "old");

    auto file = raw(QStringLiteral("dovrel_pos_s-1.sqlite"));
    EXPECT_EQ(file->userVersion(), kOperationalSchemaVersion);
    // None of these tables was in the old file, so each must have been created by the upgrade. The
    // message names the table that is missing.
    for (const char* table :
         {"branches", "products", "printer_settings", "sales", "held_invoices", "journal_entries",
          "vouchers", "purchases", "inventory_transfers", "stock_movements", "branch_stock",
          "manual_income_entries", "accounts"}) {
        EXPECT_TRUE(file->tableExists(QString::fromLatin1(table))) << table;
    }
    EXPECT_TRUE(file->queryFirst(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'sales_created_at'")));
}

TEST_F(LocalDatabaseScope, FolderIsPrivateAndDatabaseFilesOwnerOnly) {
    // The folder is there before the service starts, readable by everyone (0755). It has to be
    // tightened to 0700, so setting the mode only on creation would not be enough.
    QDir().mkpath(folder());
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
    auto store = openStore();
    store->saveAuthSession(storeSession(QStringLiteral("s-1")));
    // A write makes sure the store's write-ahead log is in use. The service stays open through the
    // checks, because SQLite normally removes the side files when the last connection closes.
    replaceProducts(*store, {product(QStringLiteral("1"), QStringLiteral("أ"))});

    EXPECT_EQ(fileMode(folder()), 0700u);
    const QString operational = filePath(QStringLiteral("dovrel_pos_s-1.sqlite"));
    // The side files are checked as well, since the log can hold rows not yet moved into the main
    // file and must be no more readable than that.
    for (const QString& path :
         {launcherPath(), launcherPath() + QStringLiteral("-wal"),
          launcherPath() + QStringLiteral("-shm"), operational,
          operational + QStringLiteral("-wal"), operational + QStringLiteral("-shm")}) {
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_EQ(fileMode(path), 0600u) << path.toStdString();
    }
}

TEST(LocalDatabaseInstance, IsOpenedOnceInTheAppDataFolder) {
    TestPlatform env;
    // The instance is shared by the whole process, so one left by an earlier test is dropped
    // first. Only then does asking for it before it is initialized throw, as checked next.
    LocalDatabaseService::resetInstance();
    EXPECT_THROW(LocalDatabaseService::instance(), std::logic_error);
    LocalDatabaseService::initialize();
    LocalDatabaseService& first = LocalDatabaseService::instance();
    EXPECT_EQ(first.supportPath(), env.appDataFolder());
    // A second call keeps the existing instance: the address is the same, so references handed out
    // earlier remain valid.
    LocalDatabaseService::initialize();
    EXPECT_EQ(&LocalDatabaseService::instance(), &first);
    // Dropped before the test platform goes away, so that no open database outlives its folder or
    // reaches the next test.
    LocalDatabaseService::resetInstance();
}

}  // namespace
}  // namespace dovrel::test
