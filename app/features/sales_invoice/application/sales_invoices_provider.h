#pragma once

#include "core/state/provider.h"
#include "features/sales_invoice/application/sales_invoices_controller.h"

namespace dovrel {

// Derived: follows salesProvider across a store-scope switch.
inline const Provider<SalesInvoicesController> salesInvoicesProvider{
    "salesInvoicesProvider",
    [](ProviderContainer& c) { return std::make_unique<SalesInvoicesController>(c); }};

}  // namespace dovrel
