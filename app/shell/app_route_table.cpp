/*
 * Builds the table that ties each address of the program to a function making its page. No page is
 * made while the table is being filled: the entries hold closures over the provider container, and
 * a page is created when its builder is called. Login and no-access stand outside the dashboard
 * shell; the others are shell routes and share its frame. An earlier entry wins over a later one
 * that also fits, so their order is part of the behaviour. Some pages report back through signals
 * connected here, such as a sign-in that moves the router on.
 */
#include "shell/app_route_table.h"

#include "core/i18n/translator_provider.h"
#include "core/state/provider_container.h"
#include "features/accounts/presentation/account_movements_screen.h"
#include "features/accounts/presentation/account_statement_screen.h"
#include "features/accounts/presentation/accounts_and_cash_boxes_screen.h"
#include "features/accounts/presentation/journal_entry_details_screen.h"
#include "features/audit_log/presentation/audit_log_screen.h"
#include "features/auth/presentation/login_screen.h"
#include "features/barcode_printing/presentation/barcode_print_screen.h"
#include "features/branches/presentation/branches_screen.h"
#include "features/customers/presentation/customers_screen.h"
#include "features/daily_summary/presentation/daily_summary_screen.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/excel_import/presentation/excel_import_dialog.h"
#include "features/inventory_transfers/presentation/inventory_transfer_screen.h"
#include "features/pos/presentation/pos_screen.h"
#include "features/previous_invoices/presentation/previous_invoices_screen.h"
#include "features/products/presentation/product_categories_screen.h"
#include "features/products/presentation/products_screen.h"
#include "features/purchases/presentation/purchases_screen.h"
#include "features/reports/presentation/customer_debts_screen.h"
#include "features/reports/presentation/product_balances_screen.h"
#include "features/reports/presentation/purchases_report_screen.h"
#include "features/reports/presentation/sales_report_screen.h"
#include "features/sales_invoice/presentation/sales_invoice_screen.h"
#include "features/settings/presentation/settings_screen.h"
#include "features/shortages/presentation/shortages_screen.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"
#include "features/users/presentation/users_screen.h"
#include "features/vouchers/presentation/voucher_details_screen.h"
#include "features/vouchers/presentation/voucher_form_screen.h"
#include "features/vouchers/presentation/vouchers_screen.h"
#include "features/work_sessions/presentation/work_sessions_screen.h"
#include "shared/navigation/app_sections.h"
#include "shared/widgets/snack_bar.h"
#include "shell/app_paths.h"
#include "shell/app_router_provider.h"
#include "shell/feature_coming_soon_page.h"
#include "shell/no_access_page.h"
#include "shell/shell_branch_activity.h"
#include "shell/shell_quick_actions.h"

namespace dovrel {

namespace {

// `path` is read as Latin-1, so the patterns must stay within it; a ":name" part is what a builder
// later gets through state.param().
AppRoute route(const char* path, AppRoute::PageBuilder build) {
    return AppRoute{RoutePattern(QString::fromLatin1(path)), std::move(build)};
}

// The title is the section's own label and the body a text shared by all such pages, both
// translated when the page is made.
QWidget* comingSoon(ProviderContainer& container, AppSection section) {
    const Translator& translator = *container.read(translatorProvider);
    return new FeatureComingSoonPage(translator.tr(AppSections::labelKey(section)),
                                     translator.tr(QStringLiteral("placeholders.feature_body")),
                                     translator);
}

}  // namespace

std::shared_ptr<const RouteTable> buildAppRouteTable(ProviderContainer& container) {
    auto table = std::make_shared<RouteTable>();
    // The closures keep this plain pointer, so the container has to outlive the table and any call
    // of its builders.
    ProviderContainer* c = &container;

    table->routes.push_back(route("/login", [c](const RouteState&) {
        auto* screen = new LoginScreen(*c);
        // The goal is "/dashboard/pos" for everyone, and the redirect corrects it: a signed-in
        // user who may not open pos is sent to their default section. The router is read at the
        // signal, not while the table is built, because the table is itself built inside the
        // constructor of the controller this provider gives.
        QObject::connect(screen, &LoginScreen::signedIn, screen,
                         [c] { c->read(appRouterProvider).go(AppPaths::initial()); });
        return screen;
    }));
    // Outside the shell and without the "/dashboard/" prefix, so a user with no section gets no
    // dashboard frame and the redirect's section check does not apply.
    table->routes.push_back(
        route("/no-access", [c](const RouteState&) { return new NoAccessPage(*c); }));

    table->shell.build = [c] {
        auto* frame = new DashboardShell(*c);
        // Each new frame is connected anew, so this belongs to the builder rather than to a
        // one-time set-up.
        connectQuickActions(*c, frame);
        return frame;
    };
    // A new fixed address goes above the "/dashboard/:section" entry at the end, which would
    // otherwise take it first and show the placeholder page.
    std::vector<AppRoute>& shell = table->shell.routes;
    shell.push_back(
        route("/dashboard/pos", [c](const RouteState&) { return new PosScreen(*c); }));
    shell.push_back(route("/dashboard/sales-reports",
                          [c](const RouteState&) { return new SalesReportScreen(*c); }));
    shell.push_back(route("/dashboard/purchase-reports",
                          [c](const RouteState&) { return new PurchasesReportScreen(*c); }));
    shell.push_back(route("/dashboard/customer-debts",
                          [c](const RouteState&) { return new CustomerDebtsScreen(*c); }));
    shell.push_back(route("/dashboard/product-balances",
                          [c](const RouteState&) { return new ProductBalancesScreen(*c); }));
    // A question asked at each call, not an answer stored here: the table is built once and serves
    // later routers too, so a stored bool would outlive a change of user or permissions.
    const DeleteRight canDelete = [c] {
        return c->read(permissionAccessProvider).state().can(PermissionKeys::recordsDelete);
    };
    shell.push_back(route("/dashboard/previous-invoices",
                          [c](const RouteState&) { return new PreviousInvoicesScreen(*c); }));
    shell.push_back(route("/dashboard/daily-summary",
                          [c](const RouteState&) { return new DailySummaryScreen(*c); }));
    shell.push_back(route("/dashboard/products", [c, canDelete](const RouteState&) {
        auto* screen = new ProductsScreen(*c, canDelete);
        QObject::connect(screen, &ProductsScreen::importRequested, screen, [c, screen] {
            const int imported = ExcelImportDialog::run(*c, screen);
            // A count of 12 puts a notice on the screen; 0 or less shows none from here.
            if (imported > 0) screen->snackBar()->showMessage(ExcelImportDialog::importedNotice(imported));
        });
        return screen;
    }));
    shell.push_back(route("/dashboard/barcode-print", [c](const RouteState& state) {
        // The products screen passes the ids of the products whose labels are wanted.
        QStringList ids;
        // Navigation can carry any value, or none. A string list or a variant list is taken, so
        // numbers 7 and 12 arrive as "7" and "12"; an invalid or other value leaves `ids` empty
        // and the screen opens without any given.
        if (state.extra.typeId() == QMetaType::QStringList ||
            state.extra.typeId() == QMetaType::QVariantList) {
            for (const QVariant& id : state.extra.toList()) ids << id.toString();
        }
        return new BarcodePrintScreen(*c, ids);
    }));
    shell.push_back(route("/dashboard/product-categories", [c, canDelete](const RouteState&) {
        return new ProductCategoriesScreen(*c, canDelete);
    }));
    shell.push_back(route("/dashboard/sales-invoice",
                          [c](const RouteState&) { return new SalesInvoiceScreen(*c); }));
    shell.push_back(
        route("/dashboard/audit-log", [c](const RouteState&) { return new AuditLogScreen(*c); }));
    shell.push_back(route("/dashboard/branches", [c](const RouteState&) {
        return new BranchesScreen(*c, new ShellBranchActivity(*c));
    }));
    shell.push_back(
        route("/dashboard/users", [c](const RouteState&) { return new UsersScreen(*c); }));
    shell.push_back(
        route("/dashboard/settings", [c](const RouteState&) { return new SettingsScreen(*c); }));
    shell.push_back(route("/dashboard/customers",
                          [c](const RouteState&) { return new CustomersScreen(*c); }));
    // Accounts and cash boxes are one screen under two addresses; the address picks the tab passed
    // to it.
    shell.push_back(route("/dashboard/accounts", [c](const RouteState&) {
        return new AccountsAndCashBoxesScreen(*c, AccountsCashBoxesTab::accounts);
    }));
    shell.push_back(route("/dashboard/cash-boxes", [c](const RouteState&) {
        return new AccountsAndCashBoxesScreen(*c, AccountsCashBoxesTab::cashBoxes);
    }));
    shell.push_back(route("/dashboard/movements",
                          [c](const RouteState&) { return new AccountMovementsScreen(*c); }));
    shell.push_back(route("/dashboard/statements",
                          [c](const RouteState&) { return new AccountStatementScreen(*c); }));
    shell.push_back(route("/dashboard/purchases",
                          [c](const RouteState&) { return new PurchasesScreen(*c); }));
    shell.push_back(route("/dashboard/inventory-transfer",
                          [c](const RouteState&) { return new InventoryTransferScreen(*c); }));
    shell.push_back(route("/dashboard/shortages",
                          [c](const RouteState&) { return new ShortagesScreen(*c); }));
    // The parameter name must match the one in the pattern. The id is passed on as text without a
    // check, so an unknown id reaches the details screen too.
    shell.push_back(route("/dashboard/movements/:entryId", [c](const RouteState& state) {
        return new JournalEntryDetailsScreen(*c, state.param(QStringLiteral("entryId")));
    }));
    shell.push_back(
        route("/dashboard/vouchers", [c](const RouteState&) { return new VouchersScreen(*c); }));
    // Before the voucher details, so "new" is never taken for an id.
    shell.push_back(route("/dashboard/vouchers/new",
                          [c](const RouteState&) { return new VoucherFormScreen(*c); }));
    shell.push_back(route("/dashboard/vouchers/:voucherId", [c](const RouteState& state) {
        return new VoucherDetailsScreen(*c, state.param(QStringLiteral("voucherId")));
    }));
    shell.push_back(route("/dashboard/work-sessions",
                          [c](const RouteState&) { return new WorkSessionsScreen(*c); }));
    // Any other section: titled by its slug, or as products when no section has it.
    shell.push_back(route("/dashboard/:section", [c](const RouteState& state) {
        return comingSoon(*c, AppSections::fromSlug(state.param(QStringLiteral("section")))
                                  .value_or(AppSection::products));
    }));
    // Returned as const: the controller hands the same table to one router after another, and none
    // may change it.
    return table;
}

}  // namespace dovrel
