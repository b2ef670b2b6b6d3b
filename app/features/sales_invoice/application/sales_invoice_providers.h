#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/sales_invoice/application/sales_controller.h"
#include "features/sales_invoice/application/sales_invoices_controller.h"

namespace dovrel {

// Derived: follows salesProvider across a store-scope switch.
inline const Provider<SalesInvoicesController> salesInvoicesProvider{
    "salesInvoicesProvider",
    [](ProviderContainer& c) { return std::make_unique<SalesInvoicesController>(c); }};

inline const Provider<SalesController> salesProvider{
    "salesProvider", [](ProviderContainer& c) { return std::make_unique<SalesController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
