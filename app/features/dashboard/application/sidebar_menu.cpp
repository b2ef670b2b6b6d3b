/*
 * Turns a user's permissions into the ordered rows of the sidebar. The build sorts the allowed
 * sections into buckets by group key, fills the reports list from its own fixed list, then walks
 * the groups in a fixed order to flatten them into entries. A section whose group key is missing
 * from that order gets no row.
 */
#include "features/dashboard/application/sidebar_menu.h"

#include "features/users/domain/permission_access.h"
#include "shared/navigation/app_sections.h"

#include <QHash>
#include <QStringList>

namespace dovrel {

const QList<AppSection>& SidebarMenu::reportSections() {
    // Customer debts has no other way in, so it sits after the daily summary.
    static const QList<AppSection> sections{
        AppSection::productBalances, AppSection::salesReports,  AppSection::purchaseReports,
        AppSection::dailySummary,    AppSection::customerDebts, AppSection::workSessions,
        AppSection::statements,      AppSection::movements,
    };
    return sections;
}

SidebarMenu SidebarMenu::build(const PermissionAccess& access) {
    static const QStringList groupOrder{
        QStringLiteral("sidebar_groups.sales"),   QStringLiteral("sidebar_groups.customers"),
        QStringLiteral("sidebar_groups.inventory"), QStringLiteral("sidebar_groups.finance"),
        QStringLiteral("sidebar_groups.reports"), QStringLiteral("sidebar_groups.admin"),
    };
    static const QString reportsGroup = QStringLiteral("sidebar_groups.reports");

    QHash<QString, QList<AppSection>> buckets;
    for (AppSection section : AppSections::all()) {
        // Skipped even when allowed; isSelected marks the accounts item for it instead.
        if (section == AppSection::cashBoxes || !access.canAccessSection(section)) continue;
        buckets[AppSections::groupKey(section)].append(section);
    }

    SidebarMenu menu;
    for (AppSection section : reportSections()) {
        if (access.canAccessSection(section)) menu.reports.append(section);
    }
    for (const QString& group : groupOrder) {
        if (group == reportsGroup) {
            // The reports entry takes the place of this group's bucket, so a section of the group
            // is reachable here only if reportSections() names it. With no allowed report the
            // entry is dropped.
            if (!menu.reports.isEmpty()) menu.entries.append(Entry{true, AppSection::pos});
            continue;
        }
        for (AppSection section : buckets.value(group)) {
            // Reports filed under another group are left out here, or they would be listed twice.
            if (!reportSections().contains(section)) menu.entries.append(Entry{false, section});
        }
    }
    return menu;
}

bool SidebarMenu::isSelected(AppSection item, AppSection current) {
    return item == current || (item == AppSection::accounts && current == AppSection::cashBoxes);
}

}  // namespace dovrel
