#pragma once

// The providers of this feature.

#include "core/platform/platform_services.h"
#include "core/state/provider.h"
#include "features/settings/application/available_printers_controller.h"
#include "features/settings/application/invoice_design_settings_controller.h"
#include "features/settings/application/label_design_settings_controller.h"
#include "features/settings/application/operational_settings_controller.h"
#include "features/settings/application/printer_settings_controller.h"
#include "features/settings/application/store_settings_controller.h"
#include "features/settings/application/system_preferences_controller.h"

namespace dovrel {

// Listed once for the life of the container; the printers do not depend on the store.
inline const Provider<AvailablePrintersController> availablePrintersProvider{
    "availablePrintersProvider", [](ProviderContainer&) {
        return std::make_unique<AvailablePrintersController>(platform().printing);
    }};

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<InvoiceDesignSettingsController> invoiceDesignSettingsProvider{
    "invoiceDesignSettingsProvider",
    [](ProviderContainer& c) { return std::make_unique<InvoiceDesignSettingsController>(c); },
    ProviderScope::Store};

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<LabelDesignSettingsController> labelDesignSettingsProvider{
    "labelDesignSettingsProvider",
    [](ProviderContainer& c) { return std::make_unique<LabelDesignSettingsController>(c); },
    ProviderScope::Store};

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<OperationalSettingsController> operationalSettingsProvider{
    "operationalSettingsProvider",
    [](ProviderContainer& c) { return std::make_unique<OperationalSettingsController>(c); },
    ProviderScope::Store};

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<PrinterSettingsController> printerSettingsProvider{
    "printerSettingsProvider",
    [](ProviderContainer& c) { return std::make_unique<PrinterSettingsController>(c); },
    ProviderScope::Store};

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<StoreSettingsController> storeSettingsProvider{
    "storeSettingsProvider",
    [](ProviderContainer& c) { return std::make_unique<StoreSettingsController>(c); },
    ProviderScope::Store};

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<SystemPreferencesController> systemPreferencesProvider{
    "systemPreferencesProvider",
    [](ProviderContainer& c) { return std::make_unique<SystemPreferencesController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
