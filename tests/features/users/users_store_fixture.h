/*
 * Runs the user and role providers against a local database created for the test. The database
 * provider is overridden to hand out the fixture's own service, so whatever a controller writes
 * can be read back directly as JSON. Signing in saves a made-up session; a test that skips it runs
 * without a store.
 */
#pragma once

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

namespace dovrel::test {

// The token follows the store, so store-a gets token-store-a.
inline AuthSession signedIn(const QString& username, const QString& storeUuid) {
    AuthSession s;
    s.accessToken = QStringLiteral("token-") + storeUuid;
    s.userId = 7;
    s.username = username;
    s.displayName = username;
    s.baseUrl = QStringLiteral("https://api.example.test");
    s.branchId = QStringLiteral("branch-main");
    s.storeUuid = storeUuid;
    s.savedAt = localTime(2026, 4, 19, 9);
    return s;
}

// A fresh app-data folder, the store's database and a container that uses it.
class UsersStoreTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    // db is opened in env's folder, so env must stay declared before it. The provider only gets a
    // raw pointer; db keeps ownership.
    UsersStoreTest() : db(LocalDatabaseService::open(env.appDataFolder())) {
        container.overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
    }

    // Signs in, which opens that store's database.
    void signIn(const QString& username = QStringLiteral("admin"),
                const QString& storeUuid = QStringLiteral("store-a")) {
        container.read(authSessionProvider).save(signedIn(username, storeUuid));
    }

    // A key that is not in the settings comes back as null.
    Json stored(const char* key) { return db->loadPosSettings().value(key, Json()); }
    // The saved document holds just this key; tests that store two keys in a row count on the
    // first one surviving.
    void store(const char* key, Json value) {
        Json document = Json::object();
        document[key] = std::move(value);
        db->savePosSettings(document);
    }
    QList<Json> events() { return db->loadOfflineEvents(); }

    TestPlatform env;
    std::unique_ptr<LocalDatabaseService> db;
    ProviderContainer container;  // declared last: gone before the database
};

}  // namespace dovrel::test
