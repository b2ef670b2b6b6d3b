/*
 * Binds the shared settings record controller to the invoice design settings and their mapping,
 * adding no state or behaviour of its own.
 */
#pragma once

#include "features/settings/application/settings_record_controller.h"
#include "features/settings/data/invoice_design_settings_mapping.h"

namespace dovrel {

class InvoiceDesignSettingsController final
    : public SettingsRecordController<InvoiceDesignSettings, InvoiceDesignSettingsMapping> {
public:
    explicit InvoiceDesignSettingsController(ProviderContainer& container)
        : SettingsRecordController(container) {}
};

}  // namespace dovrel
