#pragma once

#include "core/config/build_settings.h"
#include "core/database/customer_row_mapping.h"
#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_session_provider.h"
#include "features/customers/application/customer_debt_payments_provider.h"
#include "features/customers/application/customers_provider.h"
#include "features/settings/application/store_settings_provider.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

namespace dovrel::test {

// The user name picks the current user (and so the permissions) among the built-in users.
inline AuthSession customersStoreSession(const QString& username = QStringLiteral("admin")) {
    AuthSession s;
    s.accessToken = QStringLiteral("server-token");
    s.userId = 7;
    s.username = username;
    s.displayName = QStringLiteral("سارة");
    s.baseUrl = QStringLiteral("https://api.example.test");
    s.branchId = QStringLiteral("branch-main");
    s.storeUuid = QStringLiteral("store-a");
    s.savedAt = localTime(2026, 4, 19, 9);
    return s;
}

inline AuthSession customersDemoSession() {
    AuthSession s = customersStoreSession();
    s.accessToken = BuildSettings::localDemoToken();
    s.storeUuid.clear();
    return s;
}

inline Customer customer(const QString& id, const QString& name, double balance,
                         CustomerType type = CustomerType::customer) {
    Customer c;
    c.id = id;
    c.name = name;
    c.phone = QStringLiteral("0770") + id;
    c.type = type;
    c.balance = balance;
    return c;
}

inline QStringList idsOf(const QList<Customer>& customers) {
    QStringList ids;
    for (const Customer& c : customers) ids << c.id;
    return ids;
}

// A private store folder and a container on it.
class CustomersTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    CustomersTest() { restart(); }

    // A new container, as after a restart: the stored session is loaded first, as at start-up.
    void restart() {
        container.reset();
        container = std::make_unique<ProviderContainer>();
        container->overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        container->read(authSessionProvider);
    }
    void signIn(const AuthSession& session = customersStoreSession()) {
        container->read(authSessionProvider).save(session);
    }
    void useCurrency(const char* code) {
        StoreSettings settings;
        settings.currency = QString::fromLatin1(code);
        ASSERT_TRUE(container->read(storeSettingsProvider).save(settings));
    }

    CustomersController& customers() { return container->read(customersProvider); }
    CustomerDebtPaymentsController& payments() {
        return container->read(customerDebtPaymentsProvider);
    }
    std::optional<Customer> customerById(const QString& id) {
        for (const Customer& c : customers().state().customers) {
            if (c.id == id) return c;
        }
        return std::nullopt;
    }
    // The customers table as stored rows, by name; rows that break the mapping are left out.
    QList<Customer> storedCustomers() {
        QList<Customer> stored;
        for (const DbRow& row : storedRows()) {
            try {
                stored << customerFromRow(row);
            } catch (const RowMappingError&) {
            }
        }
        return stored;
    }
    QList<DbRow> storedRows() {
        return db->loadOperationalRows(QStringLiteral("customers"), QStringLiteral("name"));
    }

    Json stored(const char* key) { return db->loadPosSettings().value(key, Json()); }
    void store(const char* key, Json value) {
        Json document = Json::object();
        document[key] = std::move(value);
        db->savePosSettings(document);
    }
    void execInStore(const QString& sql) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) { d.exec(sql); }));
    }

    TestPlatform env;
    std::unique_ptr<LocalDatabaseService> db = LocalDatabaseService::open(env.appDataFolder());
    std::unique_ptr<ProviderContainer> container;  // declared last: gone before the database
};

}  // namespace dovrel::test
