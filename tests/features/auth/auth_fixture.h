#pragma once

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/i18n/translator_provider.h"
#include "core/state/provider_container.h"
#include "core/state/state_controller.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/auth/application/auth_providers.h"
#include "support/fake_platform_server.h"
#include "support/test_environment.h"

#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

namespace dovrel::test {

using Json = nlohmann::ordered_json;
using Answer = FakePlatformServer::Answer;

// Stands for every store-scoped controller: built again after each store-scope switch.
class ScopedProbe final : public StateController<int> {
public:
    ScopedProbe() : StateController(0) {}
};

// What the server answers to a store user's login.
inline Json storeLoginAnswer(const QString& storeUuid = QStringLiteral("Store-A 01")) {
    return {
        {"access_token", "server-token-1"},
        {"auth_scope", "tenant"},
        {"user",
         {{"id", 7},
          {"username", "sara@shop.iq"},
          {"name", "سارة"},
          {"branch_id", "branch-2"},
          {"branch_name", "فرع الكرادة"}}},
        {"store",
         {{"id", 12}, {"uuid", storeUuid.toStdString()}, {"code", "S01"}, {"name", "متجر سارة"}}}};
}

// The "/api/v1/me" answer that repeats what the login gave.
inline Json unchangedMeAnswer(const QString& storeUuid = QStringLiteral("Store-A 01")) {
    Json answer = storeLoginAnswer(storeUuid);
    answer.erase("access_token");
    return answer;
}

// A stored store session of the given server, as the login above makes it.
inline AuthSession storedStoreSession(const QString& baseUrl) {
    AuthSession s;
    s.accessToken = QStringLiteral("server-token-1");
    s.userId = 7;
    s.username = QStringLiteral("sara@shop.iq");
    s.displayName = QStringLiteral("سارة");
    s.baseUrl = baseUrl;
    s.branchId = QStringLiteral("branch-2");
    s.branchName = QStringLiteral("فرع الكرادة");
    s.storeId = QStringLiteral("12");
    s.storeUuid = QStringLiteral("Store-A 01");
    s.storeCode = QStringLiteral("S01");
    s.storeName = QStringLiteral("متجر سارة");
    s.savedAt = localTime(2026, 4, 18, 9);
    return s;
}

// A private app-data folder with its database, a fake platform server and a container built as
// the program builds it, with the production wording and without the demo fallback.
class AuthTest : public ::testing::Test {
protected:
    AuthTest() {
        server.start();
        config.production = true;
        config.demoFallback = false;
        config.defaultBaseUrl = server.baseUrl();
        translator.initialize();
    }
    ~AuthTest() override {
        container.reset();
        server.stop();
    }

    // The container is made on first use, so a test can store things before it starts.
    ProviderContainer& app() {
        if (container) return *container;
        container = std::make_unique<ProviderContainer>();
        container->overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        container->overrideWith(authConfigProvider, [this](ProviderContainer&) {
            return std::make_unique<AuthConfig>(config);
        });
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
        QObject::connect(container.get(), &ProviderContainer::invalidated,
                         [this](const QString& name) {
                             if (name != probe.name()) return;
                             ++storeSwitches;
                             container->read(probe);  // so that the next switch resets it too
                         });
        container->read(probe);
        return *container;
    }

    AuthController& auth() { return app().read(authControllerProvider); }
    AuthSessionController& sessions() { return app().read(authSessionProvider); }

    // Waits until the start-up restore has ended.
    void waitForRestore() {
        AuthController& controller = auth();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return controller.state().status != AuthStatus::initializing; }, 10000));
    }

    QList<FakePlatformServer::Request> requestsTo(const QString& path) const {
        QList<FakePlatformServer::Request> found;
        for (const auto& r : server.requests()) {
            if (r.path == path) found << r;
        }
        return found;
    }

    // Waits for the check of a new token with "/api/v1/me" to be answered and handled.
    void waitForSessionCheck(int checks = 1) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return requestsTo(QStringLiteral("/api/v1/me")).size() >= checks; }, 10000));
        QTest::qWait(100);
    }

    QString metaValue(const char* key) {
        return db->getMeta(QString::fromLatin1(key)).value_or(QStringLiteral("<none>"));
    }

    TestPlatform env;
    FakePlatformServer server;
    std::unique_ptr<LocalDatabaseService> db = LocalDatabaseService::open(env.appDataFolder());
    Translator translator{env.path(QStringLiteral("translations.ini"))};
    AuthConfig config;
    int storeSwitches = 0;
    const Provider<ScopedProbe> probe{
        "authScopedProbeProvider",
        [](ProviderContainer&) { return std::make_unique<ScopedProbe>(); }, ProviderScope::Store};
    std::unique_ptr<ProviderContainer> container;  // last: gone before the rest
};

}  // namespace dovrel::test
