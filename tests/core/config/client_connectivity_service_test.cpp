/*
 * Fetches the client configuration from a fake HTTP server and checks what recordClientConfigFetch
 * then leaves in a real local database. A fetch gives a configuration or none, and that result
 * goes to the recorder together with the address that was asked. A success writes the settings,
 * time, source and error entries; a failure may change just the error entry, so the last good
 * settings stay in use.
 */
#include "core/config/client_connectivity_service.h"

#include "core/config/client_config_meta.h"
#include "core/database/local_database_service.h"
#include "support/await_task.h"
#include "support/fake_platform_server.h"
#include "support/test_environment.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using Answer = test::FakePlatformServer::Answer;
using Json = nlohmann::ordered_json;

// The order matters: the tests below pair these keys with values by index, and the failure test
// leaves out the last one as the error marker. A new key goes before the last, with its value at
// the same place in the expected list.
const QStringList kConfigKeys = {
    QStringLiteral("platform_url"),
    QStringLiteral("api_base_url"),
    QStringLiteral("downloads_base_url"),
    QStringLiteral("updates_manifest_url"),
    QStringLiteral("backup_api_url"),
    QStringLiteral("maintenance_mode"),
    QStringLiteral("force_client_config_refresh"),
    QStringLiteral("client_config_last_good_at"),
    QStringLiteral("client_config_last_source"),
    QStringLiteral("client_config_last_error"),
};

// Each test gets its own running server and an opened database, so neither requests nor meta
// entries carry over between tests.
class ClientConnectivityServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        database = LocalDatabaseService::open(env.appDataFolder());
    }
    void TearDown() override { server.stop(); }

    // The temporary service lives until the end of the full expression, so it outlasts the wait.
    // Keeping the task in a variable and awaiting it in a later statement would destroy the
    // service first.
    std::optional<ClientConnectivityConfig> fetch(const QString& baseUrl) {
        return test::awaitTask(ClientConnectivityService().fetch(baseUrl));
    }
    std::optional<QString> meta(const QString& key) { return database->getMeta(key); }

    test::TestPlatform env;  // the clock reads 2026-04-19 10:30
    test::FakePlatformServer server;
    // Declared after env, so it is destroyed before it: the database closes while the environment
    // that gave its folder still exists.
    std::unique_ptr<LocalDatabaseService> database;
};

TEST_F(ClientConnectivityServiceTest, BlankAddressGivesNoneWithoutARequest) {
    // A lone slash counts as blank too, as nothing is left once trailing slashes are dropped.
    for (const QString& address : {QStringLiteral("  "), QStringLiteral("/"), QString()}) {
        EXPECT_EQ(fetch(address), std::nullopt) << address.toStdString();
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ClientConnectivityServiceTest, FetchAndRecordKeepTheSourceAddressAsGiven) {
    server.on(
        QStringLiteral("GET"), QStringLiteral("/api/client-config"),
        Answer::json(
            200, {{"data",
                   {{"connectivity",
                     {{"maintenance_mode", "true"}, {"force_client_config_refresh", true}}}}}}));
    // The space and the three slashes must not reach the request path, yet the recorded source has
    // to keep them.
    const QString source = QStringLiteral(" ") + server.baseUrl() + QStringLiteral("///");

    const auto config = fetch(source);
    ASSERT_TRUE(config.has_value());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].path, QStringLiteral("/api/client-config"));
    // The configuration is asked for without the sign-in token or the store's id.
    EXPECT_EQ(requests[0].header(QStringLiteral("Authorization")), std::nullopt);
    EXPECT_EQ(requests[0].header(QStringLiteral("X-Store-Uuid")), std::nullopt);
    EXPECT_EQ(config->apiBaseUrl, server.baseUrl());

    recordClientConfigFetch(*database, config, source);
    const QString base = server.baseUrl();
    // Values in the order of kConfigKeys. The answer carries flags but no addresses, so the
    // addresses all derive from the cleaned server address.
    const QStringList expected = {
        base + QStringLiteral("/platform-admin"),
        base,
        base,
        base + QStringLiteral("/api/app-updates/windows/latest"),
        base,
        QStringLiteral("0"),  // the text "true" is not a flag
        QStringLiteral("1"),
        QStringLiteral("2026-04-19T10:30:00.000"),
        source,
        QString(),
    };
    for (qsizetype i = 0; i < kConfigKeys.size(); ++i) {
        EXPECT_EQ(meta(kConfigKeys[i]), expected[i]) << kConfigKeys[i].toStdString();
    }
}

TEST_F(ClientConnectivityServiceTest, FailuresGiveNoneAndRecordOnlyTheMarker) {
    // A good fetch comes first, so there are recorded values that the failures below could damage.
    server.on(
        QStringLiteral("GET"), QStringLiteral("/api/client-config"),
        Answer::json(200, {{"connectivity", {{"api_base_url", "https://pos.example.test"}}}}));
    recordClientConfigFetch(*database, fetch(server.baseUrl()), server.baseUrl());
    QStringList before;
    for (const QString& key : kConfigKeys) before << meta(key).value_or(QStringLiteral("<none>"));

    // Listening lets the system pick a free port; closing the probe frees it again, which leaves
    // an address where a connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    struct Case {
        const char* name;
        std::optional<Answer> answer;  // none: the server is not reachable
    };
    const Case cases[] = {
        {"http error", Answer::json(503, {{"message", "maintenance"}})},
        {"list answer", Answer::json(200, Json::array({1, 2}))},
        {"wrong section", Answer::json(200, {{"connectivity", "on"}})},
        {"text answer", Answer::text(200, "<html>")},
        {"unreachable", std::nullopt},
    };
    // Moves the clock past the time of the good fetch, so a failure that wrongly renewed
    // client_config_last_good_at would show.
    env.clock().set(localTime(2026, 4, 20, 8, 15, 0, 120000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer)
            server.on(QStringLiteral("GET"), QStringLiteral("/api/client-config"), *c.answer);
        const QString address = c.answer ? server.baseUrl() : closed;
        const auto config = fetch(address);
        EXPECT_EQ(config, std::nullopt);
        recordClientConfigFetch(*database, config, address);
    }

    // The marker carries the time of the failure in milliseconds: the clock's 120000 microseconds
    // appear as ".120".
    EXPECT_EQ(meta(QStringLiteral("client_config_last_error")),
              QStringLiteral("client-config-fetch-failed:2026-04-20T08:15:00.120"));
    // The bound i + 1 stops before the last key, the error marker, which a failure does change.
    for (qsizetype i = 0; i + 1 < kConfigKeys.size(); ++i) {
        EXPECT_EQ(meta(kConfigKeys[i]), before[i]) << kConfigKeys[i].toStdString();
    }
    EXPECT_EQ(meta(QStringLiteral("api_base_url")), QStringLiteral("https://pos.example.test"));
}

}  // namespace
}  // namespace dovrel
