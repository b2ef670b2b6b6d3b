#pragma once

#include "core/config/build_settings.h"
#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/audit_log/data/stored_audit_log.h"
#include "features/auth/application/auth_providers.h"
#include "features/settings/application/settings_providers.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>

namespace dovrel::test {

// A real store's session; the user name picks the current user among the built-in users.
inline AuthSession realStoreSession(const QString& username = QStringLiteral("admin")) {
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

// The local demo session: a store session without store context.
inline AuthSession localDemoSession() {
    AuthSession s = realStoreSession();
    s.accessToken = BuildSettings::localDemoToken();
    s.storeUuid.clear();
    return s;
}

// A real store's session by its uuid, for user "sara", who is none of the built-in users.
inline AuthSession sessionForStore(const QString& storeUuid = QStringLiteral("store-a")) {
    AuthSession s;
    s.accessToken = QStringLiteral("server-token");
    s.userId = 7;
    s.username = QStringLiteral("sara");
    s.displayName = QStringLiteral("سارة");
    s.baseUrl = QStringLiteral("https://api.example.test");
    s.storeUuid = storeUuid;
    s.savedAt = localTime(2026, 4, 19, 9, 0, 0);
    return s;
}

// The local demo session of user "demo".
inline AuthSession demoUserSession() {
    AuthSession s = sessionForStore(QString());
    s.accessToken = BuildSettings::localDemoToken();
    s.username = QStringLiteral("demo");
    return s;
}

// A private store folder and a container on it; the stored session loads first, as at start-up.
class StoreTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    StoreTest() { restart(); }

    // A new container, as after a restart; the previous one is gone first.
    void restart() {
        container.reset();
        container = std::make_unique<ProviderContainer>();
        container->overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        container->read(authSessionProvider);
    }
    void signIn(const AuthSession& session = realStoreSession()) {
        container->read(authSessionProvider).save(session);
    }
    void useCurrency(const char* code) {
        StoreSettings settings;
        settings.currency = QString::fromLatin1(code);
        ASSERT_TRUE(container->read(storeSettingsProvider).save(settings));
    }

    Json stored(const char* key) { return db->loadPosSettings().value(key, Json()); }
    void store(const char* key, Json value) {
        Json document = Json::object();
        document[key] = std::move(value);
        db->savePosSettings(document);
    }
    // The records of a table of their own (audit_entries, work_shifts,
    // debt_payments) in list order, newest first; an audit entry with what its columns hold.
    Json recordsOf(const char* table) {
        Json list = Json::array();
        const bool audit = std::string_view(table) == "audit_entries";
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            for (const DbRow& row :
                 sql.query(QStringLiteral("SELECT * FROM %1 ORDER BY seq DESC")
                               .arg(QLatin1String(table)))) {
                list.push_back(audit ? auditEntryRecord(row)
                                     : Json::parse(row.requiredText(QStringLiteral("data"))
                                                       .toStdString()));
            }
        });
        return list;
    }
    // A list as older versions kept it, one settings document, taken into its
    // table as the store is opened again; then a restart.
    void storeDocument(const char* key, const Json& value) {
        container.reset();
        store(key, value);
        db.reset();
        db = LocalDatabaseService::open(env.appDataFolder());
        restart();
    }
    // Every later insert or update of the table fails.
    void refuseWritesTo(const QString& table) {
        execInStore(
            QStringLiteral("CREATE TRIGGER refuse_insert_%1 BEFORE INSERT ON %1 BEGIN SELECT "
                           "RAISE(ABORT, 'refused'); END; CREATE TRIGGER refuse_update_%1 "
                           "BEFORE "
                           "UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                .arg(table));
    }
    void allowWritesTo(const QString& table) {
        execInStore(QStringLiteral("DROP TRIGGER refuse_insert_%1; DROP TRIGGER refuse_update_%1;")
                        .arg(table));
    }
    void execInStore(const QString& sql) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) { d.exec(sql); }));
    }

    TestPlatform env;
    std::unique_ptr<LocalDatabaseService> db = LocalDatabaseService::open(env.appDataFolder());
    std::unique_ptr<ProviderContainer> container;  // declared last: gone before the database
};

}  // namespace dovrel::test
