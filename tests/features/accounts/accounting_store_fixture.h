/*
 * Gives accounting tests a signed-in store on disk, plus builders for the sales, purchases and
 * journal lines they feed into it. The fixture holds a database service and a provider container
 * that reaches it through a raw pointer. Tests work through providers read from the container, or
 * go round it to SQLite with the row helpers. Calling restart() drops what is in memory, so what
 * is read afterwards comes from disk.
 */
#pragma once

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/accounts/domain/account.h"
#include "features/accounts/domain/journal_entry.h"
#include "shared/models/purchase.h"
#include "shared/models/sale.h"
#include "support/listed_branches.h"
#include "support/test_environment.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace dovrel::test {

inline AuthSession accountingSession(const QString& username = QStringLiteral("admin")) {
    AuthSession s;
    s.accessToken = QStringLiteral("token-store-a");
    s.userId = 1;
    s.username = username;
    s.displayName = username;
    s.baseUrl = QStringLiteral("https://api.example.test");
    s.branchId = QStringLiteral("branch-main");
    s.storeUuid = QStringLiteral("store-a");
    s.savedAt = localTime(2026, 4, 19, 9);
    return s;
}

// Paying less than the total leaves an unpaid rest: 10000 with 4000 paid leaves 6000, which needs
// a customerId to land on a customer's account.
inline Sale postedSale(const QString& id, const QString& branchId, double total, double paid,
                       const QString& paymentMethodId,
                       const std::optional<QString>& customerId = std::nullopt) {
    Sale s;
    s.id = id;
    s.invoiceNumber = QStringLiteral("SAL-20260419-") + id;
    s.createdAt = localTime(2026, 4, 19, 11, 15);
    s.branchId = branchId;
    s.customerId = customerId;
    s.total = total;
    s.subtotal = total;
    s.paidAmount = paid;
    s.paymentMethodId = paymentMethodId;
    s.isDraft = false;
    return s;
}

inline Purchase postedPurchase(const QString& id, const std::optional<QString>& supplierId,
                               double total) {
    Purchase p;
    p.id = id;
    p.number = QStringLiteral("PUR-20260419-") + id;
    p.createdAt = localTime(2026, 4, 19, 12);
    p.supplierId = supplierId;
    p.branchId = QStringLiteral("branch-main");
    p.total = total;
    p.subtotal = total;
    p.isDraft = false;
    return p;
}

inline JournalEntryLine debitLine(const QString& accountId, const QString& name, double amount) {
    return JournalEntryLine{accountId, name, amount, 0, std::nullopt};
}

inline JournalEntryLine creditLine(const QString& accountId, const QString& name, double amount) {
    return JournalEntryLine{accountId, name, 0, amount, std::nullopt};
}

// Keeps the order of the list, so a comparison also checks the order of the chart.
inline QStringList idsOf(const QList<Account>& accounts) {
    QStringList ids;
    for (const Account& a : accounts) ids << a.id;
    return ids;
}

// A signed-in store on disk. restart() opens the store again and builds a new container on it,
// as the next start of the program does.
class AccountingStoreTest : public ::testing::Test {
protected:
    // The session is saved before restart(), so the container the tests use finds it in the store
    // as a later start would.
    AccountingStoreTest() {
        db = LocalDatabaseService::open(env.appDataFolder());
        db->saveAuthSession(accountingSession());
        restart();
    }

    void restart() {
        // The container goes first because its override hands out a raw pointer to the database.
        // The old service is then closed before the same folder is opened again; plain assignment
        // would open the new one while the old one still lived.
        container.reset();
        db.reset();
        db = LocalDatabaseService::open(env.appDataFolder());
        container = std::make_unique<ProviderContainer>();
        container->overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
    }

    template <typename T>
    T& read(const Provider<T>& provider) {
        return container->read(provider);
    }

    // A failed assertion in here ends only this helper; the calling test runs on with the failure
    // recorded.
    void execInStore(const QString& sql) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) { d.exec(sql); }));
    }

    // Empty when no row has the id. The table name is pasted into the text since SQL cannot bind
    // names; the id is bound.
    std::optional<DbRow> storedRow(const QString& table, const QString& id) {
        std::optional<DbRow> row;
        db->runInOperationalTransaction([&](SqliteDatabase& d) {
            row = d.queryFirst(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id});
        });
        return row;
    }

    std::int64_t rowCount(const QString& table) {
        // Stays -1 if the transaction does not run, so a failed count is not taken for an empty
        // table.
        std::int64_t count = -1;
        db->runInOperationalTransaction([&](SqliteDatabase& d) { count = d.countRows(table); });
        return count;
    }

    // Declared first and so destroyed last: the database files lie in its folder.
    TestPlatform env;
    std::unique_ptr<LocalDatabaseService> db;
    std::unique_ptr<ProviderContainer> container;  // gone before the database
};

}  // namespace dovrel::test
