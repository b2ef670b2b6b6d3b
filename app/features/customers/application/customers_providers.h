#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/customers/application/customer_debt_payments_controller.h"
#include "features/customers/application/customer_list_controller.h"
#include "features/customers/application/customers_controller.h"
#include "features/customers/application/listed_customers_controller.h"
#include "features/customers/domain/customer_filter.h"

namespace dovrel {

inline const Provider<CustomerDebtPaymentsController> customerDebtPaymentsProvider{
    "customerDebtPaymentsProvider",
    [](ProviderContainer& c) { return std::make_unique<CustomerDebtPaymentsController>(c); },
    ProviderScope::Store};

// Derived: each follows customersProvider across a store-scope switch.

// Cash and customer types, active or not: what sales may pick.
inline const Provider<CustomerListController> salesCustomersProvider{
    "salesCustomersProvider", [](ProviderContainer& c) {
        return std::make_unique<CustomerListController>(
            c, [](const CustomersState& s) { return salesCustomersOf(s.customers); }, true);
    }};

// Suppliers, active or not: what purchases may pick.
inline const Provider<CustomerListController> supplierCustomersProvider{
    "supplierCustomersProvider", [](ProviderContainer& c) {
        return std::make_unique<CustomerListController>(
            c, [](const CustomersState& s) { return suppliersOf(s.customers); }, true);
    }};

// What the customers screen lists under its filters.
inline const Provider<CustomerListController> filteredCustomersProvider{
    "filteredCustomersProvider", [](ProviderContainer& c) {
        return std::make_unique<CustomerListController>(c, filterCustomers);
    }};

// The same as positions into the customers' list, for the screen: a keystroke copies nobody.
inline const Provider<ListedCustomersController> listedCustomersProvider{
    "listedCustomersProvider",
    [](ProviderContainer& c) { return std::make_unique<ListedCustomersController>(c); }};

inline const Provider<CustomersController> customersProvider{
    "customersProvider",
    [](ProviderContainer& c) { return std::make_unique<CustomersController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
