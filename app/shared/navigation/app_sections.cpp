/*
 * Keeps the address, title, sidebar group and icon of each dashboard section in one constant table
 * and answers look-ups in both directions from it. From a section to its data, the enum value
 * itself is the index into the table, which a compile-time check keeps valid. From text to a
 * section, the sections are tried in order: a location path falls back to pos, while a bare slug
 * may give no section. Adding a section means adding its enum value and its row at the same
 * position.
 */
#include "shared/navigation/app_sections.h"

#include <array>
#include <cstddef>

namespace dovrel {

namespace {

using Style = AppSectionIcon::Style;

// Slug, label, group and icon share one type, so the compiler does not notice two of them swapped
// in a row.
struct SectionEntry {
    AppSection section;
    const char* slug;
    const char* label;  // after "sidebar."
    const char* group;  // after "sidebar_groups."
    const char* icon;
    Style iconStyle;
};

constexpr std::array kSections{
    SectionEntry{AppSection::pos, "pos", "pos", "sales", "point_of_sale", Style::rounded},
    SectionEntry{AppSection::salesInvoice, "sales-invoice", "sales_invoice", "sales",
                 "receipt_long", Style::rounded},
    SectionEntry{AppSection::previousInvoices, "previous-invoices", "previous_invoices", "sales",
                 "history", Style::rounded},
    SectionEntry{AppSection::customers, "customers", "customers", "customers", "groups_2",
                 Style::outlined},
    SectionEntry{AppSection::purchases, "purchases", "purchases", "inventory", "shopping_bag",
                 Style::outlined},
    SectionEntry{AppSection::products, "products", "products", "inventory", "inventory_2",
                 Style::outlined},
    SectionEntry{AppSection::productCategories, "product-categories", "product_categories",
                 "inventory", "category", Style::outlined},
    SectionEntry{AppSection::barcodePrint, "barcode-print", "barcode_print", "inventory",
                 "qr_code_2", Style::rounded},
    SectionEntry{AppSection::inventoryTransfer, "inventory-transfer", "inventory_transfer",
                 "inventory", "swap_horiz", Style::rounded},
    SectionEntry{AppSection::shortages, "shortages", "shortages", "inventory", "assignment_late",
                 Style::outlined},
    SectionEntry{AppSection::accounts, "accounts", "accounts", "finance",
                 "account_balance_wallet", Style::outlined},
    SectionEntry{AppSection::movements, "movements", "movements", "finance", "sync_alt",
                 Style::rounded},
    SectionEntry{AppSection::statements, "statements", "statements", "finance", "description",
                 Style::outlined},
    SectionEntry{AppSection::vouchers, "vouchers", "vouchers", "finance", "request_quote",
                 Style::outlined},
    SectionEntry{AppSection::workSessions, "work-sessions", "work_sessions", "finance",
                 "schedule", Style::rounded},
    SectionEntry{AppSection::cashBoxes, "cash-boxes", "cash_boxes", "finance", "savings",
                 Style::outlined},
    SectionEntry{AppSection::dailySummary, "daily-summary", "daily_summary", "reports", "today",
                 Style::rounded},
    SectionEntry{AppSection::salesReports, "sales-reports", "sales_reports", "reports",
                 "bar_chart", Style::rounded},
    SectionEntry{AppSection::purchaseReports, "purchase-reports", "purchase_reports", "reports",
                 "stacked_bar_chart", Style::rounded},
    SectionEntry{AppSection::customerDebts, "customer-debts", "customer_debts", "reports",
                 "credit_score", Style::outlined},
    SectionEntry{AppSection::productBalances, "product-balances", "product_balances", "reports",
                 "inventory", Style::outlined},
    SectionEntry{AppSection::branches, "branches", "branches", "admin", "store", Style::outlined},
    SectionEntry{AppSection::users, "users", "users", "admin", "manage_accounts",
                 Style::outlined},
    SectionEntry{AppSection::settings, "settings", "settings", "admin", "settings",
                 Style::outlined},
    SectionEntry{AppSection::auditLog, "audit-log", "audit_log", "admin", "history_edu",
                 Style::outlined},
};

constexpr bool entriesFollowDeclarationOrder() {
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        if (static_cast<std::size_t>(kSections[i].section) != i) return false;
    }
    // The loop alone would pass with rows missing at the end, as the remaining ones still sit at
    // their index, so the last row is checked by name. When another value becomes the last in the
    // enum, it has to be named here instead.
    return kSections.back().section == AppSection::auditLog;
}
static_assert(entriesFollowDeclarationOrder(), "one entry per section, in declaration order");

// Indexes without a range check, so the section must be a declared value; one cast from an
// arbitrary number could read past the table.
const SectionEntry& entryOf(AppSection section) {
    return kSections[static_cast<std::size_t>(section)];
}

// A QString global, so route() and fromLocation() should not be called from the initialisers of
// globals in other source files, where it may not exist yet.
const QString kRoutePrefix = QStringLiteral("/dashboard/");

}  // namespace

const QList<AppSection>& AppSections::all() {
    static const QList<AppSection> sections = [] {
        QList<AppSection> list;
        for (const SectionEntry& entry : kSections) list.append(entry.section);
        return list;
    }();
    return sections;
}

QString AppSections::slug(AppSection section) {
    return QString::fromLatin1(entryOf(section).slug);
}

QString AppSections::route(AppSection section) { return kRoutePrefix + slug(section); }

QString AppSections::labelKey(AppSection section) {
    return QStringLiteral("sidebar.") + QString::fromLatin1(entryOf(section).label);
}

QString AppSections::groupKey(AppSection section) {
    return QStringLiteral("sidebar_groups.") + QString::fromLatin1(entryOf(section).group);
}

AppSectionIcon AppSections::icon(AppSection section) {
    const SectionEntry& entry = entryOf(section);
    return AppSectionIcon{QString::fromLatin1(entry.icon), entry.iconStyle};
}

// Traced with "/dashboard/products/12": the earlier routes are no prefix of it,
// "/dashboard/products" is and "/" follows, so products is the answer. A query breaks the match:
// "/dashboard/products?x=1" gives pos.
AppSection AppSections::fromLocation(QStringView location) {
    for (AppSection section : all()) {
        // Once the prefix matches, the location is at least as long as the route; equal length is
        // tested first, so the character after the route exists when it is read.
        const QString sectionRoute = route(section);
        if (!location.startsWith(sectionRoute)) continue;
        // "/dashboard/products-x" is not under "/dashboard/products".
        if (location.size() == sectionRoute.size() || location[sectionRoute.size()] == u'/') {
            return section;
        }
    }
    return AppSection::pos;
}

// Takes one whole segment in exact case: neither "Products" nor "products/12" finds a section.
std::optional<AppSection> AppSections::fromSlug(QStringView text) {
    for (const SectionEntry& entry : kSections) {
        if (text == QLatin1String(entry.slug)) return entry.section;
    }
    return std::nullopt;
}

}  // namespace dovrel
