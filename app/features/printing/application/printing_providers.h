#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/printing/application/sales_print_service.h"

namespace dovrel {

inline const Provider<SalesPrintService> salesPrintServiceProvider{
    "salesPrintServiceProvider",
    [](ProviderContainer& c) { return std::make_unique<SalesPrintService>(c); }};

}  // namespace dovrel
