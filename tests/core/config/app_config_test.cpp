/*
 * Pins down the rules AppConfig applies to build settings: which environment names mean
 * production, when the demo sign-in fallback is on, and how the updates manifest address is built.
 * Most tests hand their inputs straight to static functions, while the demo sign-in and default
 * password tests read the values the test program was built with, so their outcome depends on the
 * build.
 */
#include "core/config/app_config.h"

#include "core/config/build_settings.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

TEST(AppConfig, ProductionEnvironmentNames) {
    for (const char* name : {"production", "PRODUCTION", "Prod", "prod"}) {
        EXPECT_TRUE(AppConfig::isProductionEnvironment(QString::fromLatin1(name))) << name;
    }
    // "productions" and "pro" are near misses: the whole name must match, not a part of it.
    for (const char* name : {"development", "", "staging", "productions", "pro"}) {
        EXPECT_FALSE(AppConfig::isProductionEnvironment(QString::fromLatin1(name))) << name;
    }
}

TEST(AppConfig, DemoFallbackFlag) {
    struct Case {
        const char* flag;
        bool production;
        bool expected;
    };
    // " TRUE " wins even in production, as the flag is trimmed and its case ignored. A word that
    // is neither true nor false, such as "yes", gives the opposite of production.
    const Case cases[] = {
        {" TRUE ", true, true}, {"true", false, true}, {"False", false, false},
        {"false", true, false}, {"yes", true, false},  {"yes", false, true},
        {"", true, false},      {"", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppConfig::demoFallbackFromFlag(QString::fromLatin1(c.flag), c.production),
                  c.expected)
            << '"' << c.flag << "\" production=" << c.production;
    }
}

// The tests build the delivered configuration; a development run in the same build folder must
// not leave the demo sign-in switched on in it.
TEST(AppConfig, ProductionBuildRefusesTheDemoSignIn) {
    if (!AppConfig::isProduction()) GTEST_SKIP() << "a development build";
    EXPECT_FALSE(AppConfig::enableLocalDemoLoginFallback())
        << "DOVREL_LOCAL_DEMO_FALLBACK=" << BuildSettings::localDemoFallback().toStdString();
}

TEST(AppConfig, UpdatesManifestUrlDropsTrailingSlashes) {
    // Both slashes must go before the path is joined, or the address would hold an empty path
    // segment.
    EXPECT_EQ(AppConfig::updatesManifestUrlFor(QStringLiteral("https://api.example.test//")),
              QStringLiteral("https://api.example.test/api/app-updates/windows/latest"));
    EXPECT_EQ(AppConfig::updatesManifestUrlFor(QStringLiteral("https://api.example.test")),
              QStringLiteral("https://api.example.test/api/app-updates/windows/latest"));
}

TEST(AppConfig, DefaultUserPasswordIsSixDigits) {
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    EXPECT_TRUE(sixDigits.match(BuildSettings::defaultUserPassword()).hasMatch());
}

}  // namespace
}  // namespace dovrel
