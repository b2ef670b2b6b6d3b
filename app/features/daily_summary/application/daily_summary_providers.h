/*
 * Wires the state of the daily summary into the provider container: the filter, the controller of
 * the manual incomes, and a view derived from both and from the controllers of other features. The
 * derived provider lists its inputs as dependencies and then hands the container and the filter's
 * state to readDailyIncomeView, which does the reading. The filter and the manual incomes are
 * scoped to the store, while the summary names no scope of its own.
 */
#pragma once

// The providers of this feature.

#include "core/platform/platform_services.h"
#include "core/state/derived_controller.h"
#include "core/state/provider.h"
#include "core/state/value_controller.h"
#include "features/branches/application/branches_providers.h"
#include "features/daily_summary/application/daily_income_reading.h"
#include "features/daily_summary/application/manual_income_controller.h"
#include "features/purchases/application/purchases_providers.h"
#include "features/quick_actions/application/quick_actions_providers.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/vouchers/application/vouchers_providers.h"

namespace dovrel {

using DailyIncomeFiltersController = ValueController<DailyIncomeFiltersState>;

// Today's daily period at every start and store switch.
inline const Provider<DailyIncomeFiltersController> dailyIncomeFiltersProvider{
    "dailyIncomeFiltersProvider",
    [](ProviderContainer&) {
        // The clock is asked when the controller is built, not when the provider is declared, so
        // the anchor is the current day at that moment.
        return std::make_unique<DailyIncomeFiltersController>(
            DailyIncomeFiltersState::initial(toQDateTime(platform().clock->now()).date()));
    },
    ProviderScope::Store};

// The controller keeps a reference to the container and reads the database provider at each call,
// so the container has to outlive it.
inline const Provider<ManualIncomeController> manualIncomeEntriesProvider{
    "manualIncomeEntriesProvider",
    [](ProviderContainer& c) { return std::make_unique<ManualIncomeController>(c); },
    ProviderScope::Store};

// Summed again from the store whenever the filter, a switch, the branches or any of the
// recorded movements change.
using DailyIncomeSummaryController =
    DerivedController<DailyIncomeView, DailyIncomeFiltersController, OperationalSettingsController,
                      BranchesController, SalesInvoicesController, VouchersController,
                      PurchaseController, ManualIncomeController, QuickDeliveryController>;

// The providers passed here, the template arguments of the alias and the parameters of the
// function follow one order. A further source of movements has to be added in all three.
inline const Provider<DailyIncomeSummaryController> dailyIncomeSummaryProvider{
    "dailyIncomeSummaryProvider", [](ProviderContainer& c) {
        return std::make_unique<DailyIncomeSummaryController>(
            c, dailyIncomeFiltersProvider, operationalSettingsProvider, branchesProvider,
            salesInvoicesProvider, vouchersProvider, purchaseProvider, manualIncomeEntriesProvider,
            quickDeliveryProvider,
            [&c](const DailyIncomeFiltersController& filters, const OperationalSettingsController&,
                 const BranchesController&, const SalesInvoicesController&,
                 const VouchersController&, const PurchaseController&,
                 const ManualIncomeController&, const QuickDeliveryController&) {
                // The other controllers are taken only so that a change in them runs this again;
                // their values are not used here.
                return readDailyIncomeView(c, filters.state());
            });
    }};

}  // namespace dovrel
