#pragma once

#include "features/reports/domain/customer_debts_report.h"
#include "features/reports/domain/product_balances_report.h"
#include "features/reports/domain/purchases_report.h"
#include "features/reports/domain/report_filters.h"
#include "features/reports/domain/sales_report.h"

#include <QHash>
#include <QList>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The reports as the screens read them from the open store. A store that cannot be read gives
// empty pages and zero figures (logged).
namespace ReportReading {

SalesReportPage salesPage(ProviderContainer& c, const ReportFiltersState& filters,
                          const std::optional<ReportRowKey>& after, int limit);
SalesReportFigures salesFigures(ProviderContainer& c, const ReportFiltersState& filters);
// That customer's recorded sales, whatever the sales report's filters.
QList<SalesReportRow> customerSales(ProviderContainer& c, const QString& customerId);

PurchasesReportPage purchasesPage(ProviderContainer& c, const ReportFiltersState& filters,
                                  const std::optional<ReportRowKey>& after, int limit);
PurchasesReportFigures purchasesFigures(ProviderContainer& c, const ReportFiltersState& filters);

// The branch the balances are of (and a stock edit writes on): the filter's while the store
// lists it, else the selected one.
QString balancesBranchId(ProviderContainer& c, const ReportFiltersState& filters);
// The filters with a branch the list lost replaced by the one the balances then show.
ReportFiltersState listedBalancesFilters(ProviderContainer& c, ReportFiltersState filters);
// The branch's name, "الفرع الحالي" when no branch has that id.
QString balancesBranchName(ProviderContainer& c, const QString& branchId);
ProductBalancesPage balancesPage(ProviderContainer& c, const ProductBalancesQuery& query,
                                 std::optional<std::int64_t> offset, int limit);
ProductBalancesFigures balancesFigures(ProviderContainer& c, const ProductBalancesQuery& query);

// The customer debts report's rows, highest balance first.
QList<CustomerDebtRow> customerDebts(ProviderContainer& c, const ReportFiltersState& filters);

// Branch names by id.
QHash<QString, QString> branchNames(ProviderContainer& c);

}  // namespace ReportReading

}  // namespace dovrel
