/*
 * Checks the fixed list of dashboard sections and the ways to look one up. A hand-written list of
 * sections, slugs and groups is walked side by side with the real one, and the expected route and
 * text keys are built from it. The lookups are then tried the other way round: a location that
 * names no section falls back to the point of sale, whereas a slug either matches exactly or gives
 * nothing.
 */
#include "shared/navigation/app_sections.h"

#include <QSet>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

struct Expected {
    AppSection section;
    QString slug;
    QString group;
};

// Declaration order, which the sidebar, fromLocation and the default section rely on.
const QList<Expected>& expectedSections() {
    // Built once on the first call and shared by reference. The test reads it by index, so an
    // entry in the wrong place fails even when its fields are right.
    static const QList<Expected> sections = {
        {AppSection::pos, u"pos"_s, u"sales"_s},
        {AppSection::salesInvoice, u"sales-invoice"_s, u"sales"_s},
        {AppSection::previousInvoices, u"previous-invoices"_s, u"sales"_s},
        {AppSection::customers, u"customers"_s, u"customers"_s},
        {AppSection::purchases, u"purchases"_s, u"inventory"_s},
        {AppSection::products, u"products"_s, u"inventory"_s},
        {AppSection::productCategories, u"product-categories"_s, u"inventory"_s},
        {AppSection::barcodePrint, u"barcode-print"_s, u"inventory"_s},
        {AppSection::inventoryTransfer, u"inventory-transfer"_s, u"inventory"_s},
        {AppSection::shortages, u"shortages"_s, u"inventory"_s},
        {AppSection::accounts, u"accounts"_s, u"finance"_s},
        {AppSection::movements, u"movements"_s, u"finance"_s},
        {AppSection::statements, u"statements"_s, u"finance"_s},
        {AppSection::vouchers, u"vouchers"_s, u"finance"_s},
        {AppSection::workSessions, u"work-sessions"_s, u"finance"_s},
        {AppSection::cashBoxes, u"cash-boxes"_s, u"finance"_s},
        {AppSection::dailySummary, u"daily-summary"_s, u"reports"_s},
        {AppSection::salesReports, u"sales-reports"_s, u"reports"_s},
        {AppSection::purchaseReports, u"purchase-reports"_s, u"reports"_s},
        {AppSection::customerDebts, u"customer-debts"_s, u"reports"_s},
        {AppSection::productBalances, u"product-balances"_s, u"reports"_s},
        {AppSection::branches, u"branches"_s, u"admin"_s},
        {AppSection::users, u"users"_s, u"admin"_s},
        {AppSection::settings, u"settings"_s, u"admin"_s},
        {AppSection::auditLog, u"audit-log"_s, u"admin"_s},
    };
    return sections;
}

TEST(AppSections, TwentyFiveSectionsInOrderWithTheirFields) {
    const QList<AppSection>& all = AppSections::all();
    // Has to stop the test on a mismatch: the loop runs over the real list but indexes the
    // expected one, so a longer list would read past its end.
    ASSERT_EQ(all.size(), 25);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Expected& e = expectedSections()[i];
        // Names the section in each failure message, since the checks in the loop share the same
        // lines.
        SCOPED_TRACE(e.slug.toStdString());
        EXPECT_EQ(all[i], e.section);
        EXPECT_EQ(AppSections::slug(e.section), e.slug);
        EXPECT_EQ(AppSections::route(e.section), u"/dashboard/"_s + e.slug);
        EXPECT_EQ(AppSections::groupKey(e.section), u"sidebar_groups."_s + e.group);
        // The label key is the value's name in snake case, which the slug spells with "-".
        EXPECT_EQ(AppSections::labelKey(e.section),
                  u"sidebar."_s + QString(e.slug).replace(u'-', u'_'));
    }
}

TEST(AppSections, IconsAreFixedAndOwnedByOneSectionEach) {
    EXPECT_EQ(AppSections::icon(AppSection::pos),
              (AppSectionIcon{u"point_of_sale"_s, AppSectionIcon::Style::rounded}));
    EXPECT_EQ(AppSections::icon(AppSection::customers),
              (AppSectionIcon{u"groups_2"_s, AppSectionIcon::Style::outlined}));
    EXPECT_EQ(AppSections::icon(AppSection::workSessions),
              (AppSectionIcon{u"schedule"_s, AppSectionIcon::Style::rounded}));
    // Collecting the names catches two sections sharing an icon. The style is left out, so one
    // name used both rounded and outlined still counts as a clash.
    QSet<QString> names;
    for (AppSection section : AppSections::all()) {
        const QString name = AppSections::icon(section).name;
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    }
}

TEST(AppSections, FromLocation) {
    // The segment after /dashboard/ has to match whole: productsx is not products, and
    // product-categories is not mistaken for it. Further segments are ignored, so vouchers/v-17
    // still gives vouchers. Capitals count, which is why /Dashboard/users falls back to pos.
    const struct {
        QString location;
        AppSection expected;
    } cases[] = {
        {u"/dashboard/pos"_s, AppSection::pos},
        {u"/dashboard/sales-invoice"_s, AppSection::salesInvoice},
        {u"/dashboard/sales-reports"_s, AppSection::salesReports},
        {u"/dashboard/product-categories"_s, AppSection::productCategories},
        {u"/dashboard/products/anything"_s, AppSection::products},
        {u"/dashboard/productsx"_s, AppSection::pos},
        {u"/dashboard/vouchers/new"_s, AppSection::vouchers},
        {u"/dashboard/vouchers/v-17"_s, AppSection::vouchers},
        {u"/dashboard/movements/je-2026-1/lines"_s, AppSection::movements},
        {u"/dashboard/cash-boxes"_s, AppSection::cashBoxes},
        {u"/dashboard/audit-log"_s, AppSection::auditLog},
        {u"/dashboard"_s, AppSection::pos},
        {u"/dashboard/"_s, AppSection::pos},
        {u"/login"_s, AppSection::pos},
        {QString(), AppSection::pos},
        {u"/dashboard/no-such-section"_s, AppSection::pos},
        {u"/Dashboard/users"_s, AppSection::pos},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppSections::fromLocation(c.location), c.expected) << c.location.toStdString();
    }
    // Each route must lead back to its own section, which also covers the sections without a case
    // above; a slug shadowed by another one would show up here.
    for (AppSection section : AppSections::all()) {
        EXPECT_EQ(AppSections::fromLocation(AppSections::route(section)), section);
    }
}

TEST(AppSections, FromSlugIsExact) {
    EXPECT_EQ(AppSections::fromSlug(u"audit-log"), AppSection::auditLog);
    EXPECT_EQ(AppSections::fromSlug(u"sales-invoice"), AppSection::salesInvoice);
    // The enumerator's spelling, other capitals, a trailing space and an empty text all give
    // nullopt. There is no default as in fromLocation, so a caller can tell an unknown slug from
    // pos.
    for (const QString& text : {u"auditLog"_s, u"Audit-Log"_s, u"audit-log "_s, QString()}) {
        EXPECT_EQ(AppSections::fromSlug(text), std::nullopt) << text.toStdString();
    }
}

}  // namespace
}  // namespace dovrel
