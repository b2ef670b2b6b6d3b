#pragma once

#include "core/state/provider.h"
#include "features/settings/application/printer_settings_controller.h"

namespace dovrel {

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<PrinterSettingsController> printerSettingsProvider{
    "printerSettingsProvider",
    [](ProviderContainer& c) { return std::make_unique<PrinterSettingsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
