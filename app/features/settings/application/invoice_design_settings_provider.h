#pragma once

#include "core/state/provider.h"
#include "features/settings/application/invoice_design_settings_controller.h"

namespace dovrel {

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<InvoiceDesignSettingsController> invoiceDesignSettingsProvider{
    "invoiceDesignSettingsProvider",
    [](ProviderContainer& c) { return std::make_unique<InvoiceDesignSettingsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
