/*
 * Checks which address and headers an API client takes from a session, by sending real requests to
 * a local fake server and reading back what arrived. One test builds clients straight from a
 * session. The other reads them from a provider container, where saving or clearing the session
 * must change the client that is read next.
 */
#include "features/auth/application/auth_providers.h"

#include "core/config/app_config.h"
#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "support/await_task.h"
#include "support/fake_platform_server.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using Answer = test::FakePlatformServer::Answer;

class ApiClientProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"),
                  Answer::json(200, {{"ok", true}}));
    }
    void TearDown() override { server.stop(); }

    // The token is made from the scope, so "tenant" gives "t-tenant" and the Authorization header
    // shows which session a client was built from. The store id 42 appears in no other field,
    // which lets a test search the headers for it.
    AuthSession session(const QString& scope) const {
        AuthSession s;
        s.accessToken = QStringLiteral("t-") + scope;
        s.userId = 7;
        s.username = QStringLiteral("sara");
        s.baseUrl = server.baseUrl();
        s.authScope = scope;
        s.storeId = QStringLiteral("42");
        s.storeCode = QStringLiteral("S01");
        s.storeUuid = QStringLiteral("6f1c");
        s.savedAt = localTime(2026, 4, 19, 9);
        return s;
    }

    // The call is awaited before the log is read, so the last request is the one just made, as
    // long as nothing else is calling the server.
    test::FakePlatformServer::Request callMe(const ApiClient& client) {
        test::awaitTask(client.get(QStringLiteral("/api/v1/me")));
        return server.requests().last();
    }

    test::FakePlatformServer server;
};

TEST_F(ApiClientProviderTest, StoreHeadersOnlyForAStoreSession) {
    struct Case {
        QString scope;
        QString storeCode;
        // An empty optional means the header must be absent, which is not the same as being sent
        // with an empty value.
        std::optional<QString> expectedCode, expectedUuid;
    };
    const Case cases[] = {
        {QStringLiteral("tenant"), QStringLiteral("S01"), QStringLiteral("S01"),
         QStringLiteral("6f1c")},
        {QStringLiteral("tenant"), QString(), std::nullopt, QStringLiteral("6f1c")},
        {QStringLiteral("platform"), QStringLiteral("S01"), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope.toStdString() + "/" + c.storeCode.toStdString());
        AuthSession s = session(c.scope);
        s.storeCode = c.storeCode;
        const auto request = callMe(*apiClientForSession(s));
        EXPECT_EQ(request.header(QStringLiteral("Authorization")),
                  QStringLiteral("Bearer t-") + c.scope);
        EXPECT_EQ(request.header(QStringLiteral("X-Store-Code")), c.expectedCode);
        EXPECT_EQ(request.header(QStringLiteral("X-Store-Uuid")), c.expectedUuid);
        // The store id is never sent.
        for (const auto& [name, value] : request.headers)
            EXPECT_NE(value, QStringLiteral("42")) << name.toStdString();
    }
}

TEST_F(ApiClientProviderTest, TheClientFollowsTheSession) {
    test::TestPlatform env;
    // Declared before the container so that it is destroyed after it; the override hands out only
    // a raw pointer to this database.
    const auto database = LocalDatabaseService::open(env.appDataFolder());
    ProviderContainer container;
    container.overrideWith(localDatabaseProvider, [&](ProviderContainer&) {
        return std::make_unique<LocalDatabaseService*>(database.get());
    });

    EXPECT_EQ(container.read(apiClientProvider).baseUrl(), AppConfig::defaultApiBaseUrl());

    container.read(authSessionProvider).save(session(QStringLiteral("tenant")));
    // The client is read from the container again after each change of session, since the test is
    // about what the provider returns now.
    const auto signedIn = callMe(container.read(apiClientProvider));
    EXPECT_EQ(signedIn.header(QStringLiteral("Authorization")), QStringLiteral("Bearer t-tenant"));
    EXPECT_EQ(signedIn.header(QStringLiteral("X-Store-Uuid")), QStringLiteral("6f1c"));

    container.read(authSessionProvider).save(session(QStringLiteral("platform")));
    const auto platform = callMe(container.read(apiClientProvider));
    EXPECT_EQ(platform.header(QStringLiteral("Authorization")),
              QStringLiteral("Bearer t-platform"));
    // The tenant session saved before had a store uuid, so this also shows that no store header is
    // carried over to the next client.
    EXPECT_EQ(platform.header(QStringLiteral("X-Store-Uuid")), std::nullopt);

    container.read(authSessionProvider).clear();
    EXPECT_EQ(container.read(apiClientProvider).baseUrl(), AppConfig::defaultApiBaseUrl());
}

}  // namespace
}  // namespace dovrel
