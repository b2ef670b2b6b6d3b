/*
 * Each test saves a session through a store, then looks at or alters the launcher database through
 * a second, raw connection, and opens a store again to see what it makes of the row. Between them
 * they cover a token that must not reach the disk in plain text, a plain token that has to be
 * converted, rows that cannot be read, and a table lacking the store columns. Where a row is
 * altered first, the saving store is closed by its own block, so the next open starts from the
 * altered file.
 */
#include "local_database_fixture.h"

#include <QFile>

namespace dovrel::test {
namespace {

using LocalDatabaseSession = LocalDatabaseTest;

// A file that cannot be opened gives an empty array, so a missing -wal file counts as not holding
// the token.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(LocalDatabaseSession, AccessTokenIsStoredProtected) {
    const QString token = QStringLiteral("secret-token-4711");
    auto store = openStore();
    store->saveAuthSession(storeSession(QStringLiteral("s-1"), token));

    const QString stored = raw(LocalDatabaseService::launcherFileName)
                               ->queryFirst(QStringLiteral("SELECT access_token FROM auth_session"))
                               ->requiredText(QStringLiteral("access_token"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("dp1:")));
    EXPECT_FALSE(stored.contains(token));
    // The store is still open, so in WAL mode the new row may be only in the -wal file; looking at
    // the main file alone could miss it.
    for (const QString& path : {launcherPath(), launcherPath() + QStringLiteral("-wal")}) {
        EXPECT_FALSE(fileBytes(path).contains(token.toUtf8())) << path.toStdString();
    }
    EXPECT_EQ(store->loadAuthSession()->accessToken, token);
}

TEST_F(LocalDatabaseSession, PlainTokenOfAnOlderVersionIsReadAndProtected) {
    {
        auto store = openStore();
        store->saveAuthSession(storeSession(QStringLiteral("s-1")));
    }
    raw(LocalDatabaseService::launcherFileName)
        ->exec(QStringLiteral("UPDATE auth_session SET access_token = 'plain-77'"));

    auto store = openStore();
    EXPECT_EQ(store->operationalScopeKey(), QStringLiteral("s-1"));
    EXPECT_EQ(store->loadAuthSession()->accessToken, QStringLiteral("plain-77"));
    const QString stored = raw(LocalDatabaseService::launcherFileName)
                               ->queryFirst(QStringLiteral("SELECT access_token FROM auth_session"))
                               ->requiredText(QStringLiteral("access_token"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("dp1:")));
    // The UPDATE above put the plain text on disk, so a rewritten row is not enough: its old bytes
    // must be gone from both files too.
    for (const QString& path : {launcherPath(), launcherPath() + QStringLiteral("-wal")}) {
        EXPECT_FALSE(fileBytes(path).contains("plain-77")) << path.toStdString();
    }
}

TEST_F(LocalDatabaseSession, UnreadableStoredSessionCountsAsNoneAndIsRemoved) {
    const struct {
        const char* name;
        const char* corruption;
    } cases[] = {
        {"saved_at not a time", "UPDATE auth_session SET saved_at = 'yesterday'"},
        {"user_id not an integer", "UPDATE auth_session SET user_id = 'seven'"},
        {"username not text", "UPDATE auth_session SET username = x'41'"},
        {"token not unprotectable", "UPDATE auth_session SET access_token = 'dp1:AAAA'"},
        {"token not base64", "UPDATE auth_session SET access_token = 'dp1:***'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto store = openStore();
            // The pass before ended with an empty table, and without a new row the corrupting
            // UPDATE would change nothing.
            store->saveAuthSession(storeSession(QStringLiteral("s-1")));
        }
        raw(LocalDatabaseService::launcherFileName)->exec(QString::fromLatin1(c.corruption));

        std::unique_ptr<LocalDatabaseService> store;
        ASSERT_NO_THROW(store = openStore());
        EXPECT_FALSE(store->hasOperationalDatabase());
        // Counted before loadAuthSession runs, so the removal cannot be the work of that call.
        EXPECT_EQ(
            raw(LocalDatabaseService::launcherFileName)->countRows(QStringLiteral("auth_session")),
            0);
        EXPECT_EQ(store->loadAuthSession(), std::nullopt);
    }
}

TEST_F(LocalDatabaseSession, MissingStoreColumnsReadAsATenantSessionWithBlankStore) {
    {
        auto store = openStore();
        store->saveAuthSession(storeSession(QStringLiteral("s-1")));
    }
    // An older row without the store columns: the scope reads as "tenant", the store as blank.
    raw(LocalDatabaseService::launcherFileName)
        ->exec(QStringLiteral(
            "CREATE TABLE old AS SELECT id, access_token, user_id, username, display_name, "
            "base_url, branch_id, branch_name, saved_at FROM auth_session;"
            "DROP TABLE auth_session; ALTER TABLE old RENAME TO auth_session;"));
    auto store = openStore();
    const auto session = store->loadAuthSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->authScope, QStringLiteral("tenant"));
    EXPECT_EQ(session->storeUuid, QString());
    // With the store columns present the same session gives the key "s-1", as tested above; with a
    // blank store the key comes out as "sara".
    EXPECT_EQ(store->operationalScopeKey(), QStringLiteral("sara"));
}

}  // namespace
}  // namespace dovrel::test
