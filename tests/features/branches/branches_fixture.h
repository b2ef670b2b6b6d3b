/*
 * Gives the branch tests a provider container wired to a real database in a private folder. A test
 * signs in first, which decides the store in use, then reads the controller through branches() or
 * restarts it through rebuilt(). The remaining helpers reach past the controller into the same
 * store to run SQL, count writes or list raw ids.
 */
#pragma once

#include "core/config/build_settings.h"
#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/branches/application/branches_providers.h"
#include "support/store_test.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace dovrel::test {

// A store session that differs in its scope alone.
inline AuthSession platformSession() {
    AuthSession s = sessionForStore();
    s.authScope = QStringLiteral("platform");
    return s;
}

inline Branch branch(const QString& id, const QString& name, bool isPrimary = false) {
    Branch b;
    b.id = id;
    b.name = name;
    b.isPrimary = isPrimary;
    return b;
}

inline QStringList idsOf(const QList<Branch>& branches) {
    QStringList ids;
    for (const Branch& b : branches) ids << b.id;
    return ids;
}

// As the table gives them back.
inline QList<Branch> byName(QList<Branch> branches) {
    // The list is a copy, so the caller's order is kept. Names compare by character code, not by
    // locale, and a stable sort leaves equal names in their given order.
    std::stable_sort(branches.begin(), branches.end(),
                     [](const Branch& a, const Branch& b) { return a.name < b.name; });
    return branches;
}

// A container on a private store folder, signed in as each test asks.
class BranchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override must be in place before the first read. The provider gets a plain pointer;
        // the fixture stays the owner of the database.
        container.overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
    }

    void signIn(const std::optional<AuthSession>& session) {
        if (session) {
            container.read(authSessionProvider).save(*session);
        } else {
            container.read(authSessionProvider).clear();
        }
    }

    BranchesController& branches() { return container.read(branchesProvider); }
    // What the next start would build from the table.
    BranchesController& rebuilt() {
        // The next read builds a new controller, so do not go on using a reference taken before
        // this call.
        container.invalidate(branchesProvider);
        return branches();
    }

    // Counts every row inserted into or deleted from the open store's branches table.
    void countTableWrites() {
        // The triggers belong to the store open at this moment: sign in and seed first, and call
        // this once per store, since creating the same table again fails. Updates in place are not
        // counted.
        db->runInOperationalTransaction([](SqliteDatabase& d) {
            d.exec(QStringLiteral(
                "CREATE TABLE branch_writes (n INTEGER);"
                "CREATE TRIGGER count_branch_inserts AFTER INSERT ON branches "
                "BEGIN INSERT INTO branch_writes VALUES (1); END;"
                "CREATE TRIGGER count_branch_deletes AFTER DELETE ON branches "
                "BEGIN INSERT INTO branch_writes VALUES (1); END;"));
        });
    }
    std::int64_t tableWrites() {
        // Starts at -1 so that a count that was never read cannot pass for "no writes".
        std::int64_t count = -1;
        db->runInOperationalTransaction(
            [&](SqliteDatabase& d) { count = d.countRows(QStringLiteral("branch_writes")); });
        return count;
    }
    void execInStore(const QString& sql) {
        db->runInOperationalTransaction([&](SqliteDatabase& d) { d.exec(sql); });
    }
    // Ids of the stored rows, readable or not, by name.
    QStringList storedIds() {
        // Reads the id column without building Branch objects, so rows that the controller has to
        // skip are listed too.
        QStringList ids;
        for (const DbRow& row : db->loadOperationalRows(QStringLiteral("branches"),
                                                        QStringLiteral("name"))) {
            ids << row.requiredText(QStringLiteral("id"));
        }
        return ids;
    }

    // The order of these three matters: the folder must exist before the database opens in it, and
    // destruction runs backwards, so the container goes before the database it points to.
    TestPlatform env;
    std::unique_ptr<LocalDatabaseService> db = LocalDatabaseService::open(env.appDataFolder());
    ProviderContainer container;
};

}  // namespace dovrel::test
