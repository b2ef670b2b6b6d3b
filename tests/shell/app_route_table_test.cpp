/*
 * Checks the route table of the app: which pattern a path matches, with which parameters and
 * whether inside the shell, and which title a page still to come shows. The fixture builds the
 * real table over a container whose translator provider is overridden with the fixture's own
 * translator. Matching needs only the table, while comingSoonAt also builds the page of the
 * matched route. The last test uses the translator alone, to check that the texts exist in each
 * supported locale.
 */
#include "core/i18n/translator_provider.h"
#include "core/state/provider_container.h"
#include "shared/navigation/app_sections.h"
#include "shell/app_route_table.h"
#include "shell/feature_coming_soon_page.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <memory>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Params = QHash<QString, QString>;

class AppRouteTableTest : public testing::Test {
protected:
    // Members are built before this body runs, so the table already exists when the translator is
    // initialised and the override is set. Pages are built later, from the tests.
    AppRouteTableTest() {
        translator.initialize();
        container.overrideWith(translatorProvider, [this](ProviderContainer&) {
            // The container owns only this pointer, not the translator, which the fixture keeps;
            // declared earlier, the translator also outlives the container.
            return std::make_unique<Translator*>(&translator);
        });
    }

    // The page the route of `path` builds, when it is a coming-soon page.
    std::unique_ptr<FeatureComingSoonPage> comingSoonAt(const QString& path) {
        const auto match = table->match(path);
        if (!match) return nullptr;
        // The page comes back as a raw pointer without a parent, so this function has to own it or
        // delete it.
        QWidget* page = match->route->build(RouteState{path, path, match->params, {}});
        auto* soon = dynamic_cast<FeatureComingSoonPage*>(page);
        // Any other kind of page is deleted here, and the caller gets null, just as for a path
        // without a route.
        if (!soon) delete page;
        return std::unique_ptr<FeatureComingSoonPage>(soon);
    }

    // The order of these members matters: the translator takes its file path from env, and the
    // table is built from the container.
    test::TestPlatform env;
    Translator translator{env.path(u"translations.ini"_s)};
    ProviderContainer container;
    std::shared_ptr<const RouteTable> table = buildAppRouteTable(container);
};

// /dashboard/vouchers/new also fits the :voucherId pattern, so the fixed route has to win, or
// "new" would be read as an id. A parameter stands for one segment: /dashboard/pos/extra and
// /dashboard match nothing, not even the catch-all.
TEST_F(AppRouteTableTest, EachPathOpensTheFirstRouteThatMatchesIt) {
    const struct {
        QString path;
        std::optional<QString> pattern;
        bool inShell;
        Params params;
    } cases[] = {
        {u"/login"_s, u"/login"_s, false, {}},
        {u"/no-access"_s, u"/no-access"_s, false, {}},
        {u"/dashboard/pos"_s, u"/dashboard/pos"_s, true, {}},
        {u"/dashboard/product-categories"_s, u"/dashboard/product-categories"_s, true, {}},
        {u"/dashboard/cash-boxes"_s, u"/dashboard/cash-boxes"_s, true, {}},
        {u"/dashboard/audit-log"_s, u"/dashboard/audit-log"_s, true, {}},
        {u"/dashboard/users"_s, u"/dashboard/users"_s, true, {}},
        {u"/dashboard/movements/je-9"_s,
         u"/dashboard/movements/:entryId"_s,
         true,
         {{u"entryId"_s, u"je-9"_s}}},
        {u"/dashboard/vouchers/new"_s, u"/dashboard/vouchers/new"_s, true, {}},
        {u"/dashboard/vouchers/v-4"_s,
         u"/dashboard/vouchers/:voucherId"_s,
         true,
         {{u"voucherId"_s, u"v-4"_s}}},
        {u"/dashboard/no-such-page"_s,
         u"/dashboard/:section"_s,
         true,
         {{u"section"_s, u"no-such-page"_s}}},
        {u"/dashboard/pos/extra"_s, std::nullopt, false, {}},
        {u"/dashboard"_s, std::nullopt, false, {}},
        {u"/"_s, std::nullopt, false, {}},
    };
    for (const auto& c : cases) {
        const auto match = table->match(c.path);
        // Stops the test on a mismatch, since the lines below read both the match and the expected
        // pattern.
        ASSERT_EQ(match.has_value(), c.pattern.has_value()) << c.path.toStdString();
        if (!match) continue;
        EXPECT_EQ(match->route->pattern.path(), *c.pattern) << c.path.toStdString();
        EXPECT_EQ(match->inShell, c.inShell) << c.path.toStdString();
        EXPECT_EQ(match->params, c.params) << c.path.toStdString();
    }
    // Every section has a route of its own; none falls to the catch-all.
    for (AppSection section : AppSections::all()) {
        const auto match = table->match(AppSections::route(section));
        ASSERT_TRUE(match);
        EXPECT_EQ(match->route->pattern.path(), AppSections::route(section));
    }
}

TEST_F(AppRouteTableTest, ScreensStillToComeShowTheirSectionsTitle) {
    // No locale is set here, so the Arabic texts rely on the translator starting in Arabic.
    const QString body = u"هذا القسم قيد الإعداد وسيكون متاحًا قريبًا."_s;
    const struct {
        QString path, title;
    } cases[] = {
        // A slug of no section is titled as products.
        {u"/dashboard/no-such-page"_s, u"المنتجات"_s},
        {u"/dashboard/Audit-Log"_s, u"المنتجات"_s},
    };
    // Audit-Log falls through to the catch-all although audit-log has a route: paths are matched
    // by case.
    for (const auto& c : cases) {
        const auto page = comingSoonAt(c.path);
        ASSERT_TRUE(page) << c.path.toStdString();
        EXPECT_EQ(page->title(), c.title) << c.path.toStdString();
        EXPECT_EQ(page->message(), body);
    }
    // These have routes of their own now, not the one of any section.
    for (const QString& path :
         {u"/dashboard/previous-invoices"_s, u"/dashboard/daily-summary"_s,
          u"/dashboard/sales-reports"_s, u"/dashboard/purchase-reports"_s,
          u"/dashboard/customer-debts"_s, u"/dashboard/product-balances"_s}) {
        const auto match = table->match(path);
        ASSERT_TRUE(match) << path.toStdString();
        // The catch-all would bind the slug as `section`, so empty parameters show that a fixed
        // route was matched.
        EXPECT_TRUE(match->params.isEmpty()) << path.toStdString();
    }
}

TEST_F(AppRouteTableTest, TheRouterPagesTextsExistInBothLanguages) {
    QStringList keys = {u"placeholders.feature_body"_s, u"placeholders.phase_note"_s,
                        u"no_access.title"_s, u"no_access.message"_s, u"no_access.not_listed"_s,
                        u"no_access.logout"_s};
    for (AppSection section : AppSections::all()) keys << AppSections::labelKey(section);
    for (const QString& locale : Translator::supportedLocales()) {
        // Were a refused locale let pass, the loop would check the previous language twice.
        ASSERT_TRUE(translator.setLocale(locale));
        for (const QString& key : keys) {
            // A text that comes back equal to its key counts as missing.
            EXPECT_NE(translator.tr(key), key) << locale.toStdString() << " " << key.toStdString();
        }
    }
}

}  // namespace
}  // namespace dovrel
