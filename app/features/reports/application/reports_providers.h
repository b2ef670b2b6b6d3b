/*
 * Gives the four reports separate filter controllers, so that editing one report's filters leaves
 * the others as they are. Sales and purchases start from lastMonthFilters(), while customer debts
 * and product balances start from the controller's default state.
 */
#pragma once

#include "core/platform/platform_services.h"
#include "core/state/provider.h"
#include "features/reports/application/report_filters_controller.h"

#include <memory>

// The providers of this feature: each report's filters, kept while the store is open.

namespace dovrel {

inline const Provider<ReportFiltersController> salesReportFiltersProvider{
    "salesReportFiltersProvider",
    [](ProviderContainer&) {
        // The clock is read when the controller is made, so this starting period does not move on
        // by itself while the same controller lives.
        return std::make_unique<ReportFiltersController>(lastMonthFilters(platform().clock->now()));
    },
    ProviderScope::Store};

inline const Provider<ReportFiltersController> purchasesReportFiltersProvider{
    "purchasesReportFiltersProvider",
    [](ProviderContainer&) {
        return std::make_unique<ReportFiltersController>(lastMonthFilters(platform().clock->now()));
    },
    ProviderScope::Store};

// No clock is read for this one or the next: neither starts from the last month's period.
inline const Provider<ReportFiltersController> customerDebtsFiltersProvider{
    "customerDebtsFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<ReportFiltersController>(); },
    ProviderScope::Store};

inline const Provider<ReportFiltersController> productBalancesFiltersProvider{
    "productBalancesFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<ReportFiltersController>(); },
    ProviderScope::Store};

}  // namespace dovrel
