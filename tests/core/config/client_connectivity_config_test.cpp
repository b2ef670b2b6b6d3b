/*
 * Checks how ClientConnectivityConfig::fromResponse builds a complete configuration from a JSON
 * answer and the address it was fetched from. The section may stand under "data" or at the top
 * level of the answer. Absent or null parts take defaults, while parts of the wrong type throw, so
 * a caller can tell a sparse answer from a broken one.
 */
#include "core/config/client_connectivity_config.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace dovrel {
namespace {

using Json = nlohmann::ordered_json;

// Has no trailing slash, so the expected addresses can be made by plain joining.
const QString kBase = QStringLiteral("https://api.example.test");

TEST(ClientConnectivityConfig, MissingSectionGivesDefaultsFromTheFetchedAddress) {
    // Four ways to have no section: an empty object, "data" without it, "data" null, and the
    // section itself null. Null counts as absent here, not as a wrong type.
    for (const Json& response : {Json::object(), Json{{"data", {{"version", 3}}}},
                                 Json{{"data", nullptr}}, Json{{"connectivity", nullptr}}}) {
        const auto config = ClientConnectivityConfig::fromResponse(response, kBase);
        EXPECT_EQ(config.apiBaseUrl, kBase) << response.dump();
        EXPECT_EQ(config.platformUrl, kBase + QStringLiteral("/platform-admin"));
        EXPECT_EQ(config.downloadsBaseUrl, kBase);
        EXPECT_EQ(config.updatesManifestUrl,
                  kBase + QStringLiteral("/api/app-updates/windows/latest"));
        EXPECT_EQ(config.backupApiUrl, kBase);
        EXPECT_FALSE(config.maintenanceMode);
        EXPECT_FALSE(config.forceClientConfigRefresh);
    }
}

TEST(ClientConnectivityConfig, AnApiAddressIsCleanedAndTheOthersFollowIt) {
    const Json response = {{"data",
                            {{"connectivity",
                              {{"api_base_url", "  https://pos.example.test/ "},
                               {"platform_url", "   "},
                               {"downloads_base_url", " https://cdn.example.test/files// "},
                               {"updates_manifest_url", " https://u.example.test/latest/ "},
                               {"backup_api_url", nullptr}}}}}};
    const auto config = ClientConnectivityConfig::fromResponse(response, kBase);
    EXPECT_EQ(config.apiBaseUrl, QStringLiteral("https://pos.example.test"));
    EXPECT_EQ(config.platformUrl, QStringLiteral("https://pos.example.test/platform-admin"));
    EXPECT_EQ(config.downloadsBaseUrl, QStringLiteral("https://cdn.example.test/files"));
    // The manifest address is only trimmed: it may be a file or a folder.
    EXPECT_EQ(config.updatesManifestUrl, QStringLiteral("https://u.example.test/latest/"));
    EXPECT_EQ(config.backupApiUrl, QStringLiteral("https://pos.example.test"));
}

TEST(ClientConnectivityConfig, OnlyJsonTrueSetsAFlag) {
    struct Case {
        Json value;
        bool expected;
    };
    // The text "true" and the number 1 are refused without an error: a flag of the wrong type
    // reads as false, unlike a section of the wrong type.
    const Case cases[] = {
        {true, true}, {false, false}, {"true", false}, {1, false}, {nullptr, false}};
    for (const Case& c : cases) {
        // Both flags get the same value, so one table covers the two of them.
        const Json response = {
            {"connectivity",
             {{"maintenance_mode", c.value}, {"force_client_config_refresh", c.value}}}};
        const auto config = ClientConnectivityConfig::fromResponse(response, kBase);
        EXPECT_EQ(config.maintenanceMode, c.expected) << c.value.dump();
        EXPECT_EQ(config.forceClientConfigRefresh, c.expected) << c.value.dump();
    }
}

TEST(ClientConnectivityConfig, AnswersOfTheWrongShapeAreRejected) {
    // Both levels are checked, "data" and the section inside it. Even an empty array is rejected
    // as a section, since it is not an object.
    for (const Json& response :
         {Json{{"data", Json::array({1})}}, Json{{"data", "text"}}, Json{{"connectivity", "on"}},
          Json{{"data", {{"connectivity", Json::array()}}}}}) {
        EXPECT_THROW(ClientConnectivityConfig::fromResponse(response, kBase), std::invalid_argument)
            << response.dump();
    }
}

}  // namespace
}  // namespace dovrel
