#pragma once

#include "shared/navigation/app_section.h"

#include <QList>

namespace dovrel {

class PermissionAccess;

// What the sidebar lists for a user: the allowed sections group by group, with the report
// screens and the finance views folded into one reports entry.
struct SidebarMenu {
    struct Entry {
        bool isReports = false;  // the reports entry; `section` is unused then
        AppSection section = AppSection::pos;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    QList<Entry> entries;
    QList<AppSection> reports;  // the allowed reports, in the reports entry's order

    // The sections the reports entry holds, in its order.
    static const QList<AppSection>& reportSections();
    static SidebarMenu build(const PermissionAccess& access);
    // The cash boxes open the accounts page, so the accounts item stands for them.
    static bool isSelected(AppSection item, AppSection current);
};

}  // namespace dovrel
