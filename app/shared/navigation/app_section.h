#pragma once

namespace dovrel {

// The places inside the dashboard. The order is the sidebar order, the search order of
// AppSections::fromLocation and the order in which a user's default section is looked for.
enum class AppSection {
    pos,
    salesInvoice,
    previousInvoices,
    customers,
    purchases,
    products,
    productCategories,
    barcodePrint,
    inventoryTransfer,
    shortages,
    accounts,
    movements,
    statements,
    vouchers,
    workSessions,
    cashBoxes,
    dailySummary,
    salesReports,
    purchaseReports,
    customerDebts,
    productBalances,
    branches,
    users,
    settings,
    auditLog,
};

}  // namespace dovrel
