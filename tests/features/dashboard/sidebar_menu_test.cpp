/*
 * Builds the sidebar from sets of permission keys and compares the result with whole expected
 * lists. Each case turns keys into a PermissionAccess, passes it to SidebarMenu::build and checks
 * both the top-level entries and the sections folded under reports. A second test covers which
 * item is highlighted for an open section.
 */
#include "features/dashboard/application/sidebar_menu.h"
#include "features/users/domain/permission_access.h"
#include "features/users/domain/permission_catalog.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using S = AppSection;
using Entry = SidebarMenu::Entry;

Entry item(AppSection s) { return Entry{false, s}; }
// It carries AppSection::pos as well, so only the flag tells it apart from item(S::pos).
const Entry reportsEntry{true, AppSection::pos};

PermissionAccess holding(std::initializer_list<const char*> keys) {
    QSet<QString> set;
    for (const char* key : keys) set.insert(QString::fromLatin1(key));
    return PermissionAccess(set);
}

// Takes its keys from the catalog itself, so a key added there is granted here without an edit; if
// it opens a new section, the first case's lists must grow too.
PermissionAccess everything() {
    const QStringList keys = permissionCatalogKeys();
    return PermissionAccess(QSet<QString>(keys.cbegin(), keys.cend()));
}

TEST(SidebarMenu, ListsOnlyTheAllowedSectionsWithReportsFoldedIntoOneEntry) {
    const struct {
        const char* name;
        PermissionAccess access;
        QList<Entry> entries;
        QList<AppSection> reports;
    } cases[] = {
        {"every permission",
         everything(),
         {item(S::pos), item(S::salesInvoice), item(S::previousInvoices), item(S::customers),
          item(S::purchases), item(S::products), item(S::productCategories),
          item(S::barcodePrint), item(S::inventoryTransfer), item(S::shortages),
          item(S::accounts), item(S::vouchers), reportsEntry, item(S::branches), item(S::users),
          item(S::settings), item(S::auditLog)},
         {S::productBalances, S::salesReports, S::purchaseReports, S::dailySummary,
          S::customerDebts, S::workSessions, S::statements, S::movements}},
        {"reports only",
         holding({"reports.access"}),
         {reportsEntry},
         {S::productBalances, S::salesReports, S::purchaseReports, S::dailySummary,
          S::customerDebts}},
        {"accounts without reports: cash boxes never listed",
         holding({"accounts.access"}),
         {item(S::accounts), reportsEntry},
         {S::workSessions}},
        {"counter only: no reports entry",
         holding({"pos.access", "printing.access"}),
         {item(S::pos), item(S::salesInvoice), item(S::barcodePrint)},
         {}},
        {"settings lists branches", holding({"settings.access"}),
         {item(S::branches), item(S::settings)}, {}},
        {"nothing", holding({}), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SidebarMenu menu = SidebarMenu::build(c.access);
        // QList equality is ordered, so the order written in the table is part of what is checked,
        // not only the membership.
        EXPECT_EQ(menu.entries, c.entries);
        EXPECT_EQ(menu.reports, c.reports);
    }
}

TEST(SidebarMenu, TheAccountsItemStandsForTheCashBoxes) {
    EXPECT_TRUE(SidebarMenu::isSelected(S::accounts, S::accounts));
    // The item comes first and the open section second: with the cash boxes open, accounts is
    // highlighted and vouchers is not.
    EXPECT_TRUE(SidebarMenu::isSelected(S::accounts, S::cashBoxes));
    EXPECT_FALSE(SidebarMenu::isSelected(S::vouchers, S::cashBoxes));
    EXPECT_FALSE(SidebarMenu::isSelected(S::products, S::productCategories));
}

}  // namespace
}  // namespace dovrel
