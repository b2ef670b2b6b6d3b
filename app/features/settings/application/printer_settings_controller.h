#pragma once

#include "core/database/db_row.h"
#include "core/platform/printing_service.h"
#include "core/state/state_controller.h"
#include "features/settings/domain/printer_settings.h"

#include <QStringList>

namespace dovrel {

class LocalDatabaseService;
class ProviderContainer;

// The printer settings of the open store, read from its printer_settings row while the
// controller is built. A stored column that could not be read stays as it is until its field
// is changed.
class PrinterSettingsController final : public StateController<PrinterSettings> {
public:
    explicit PrinterSettingsController(ProviderContainer& container);

    // Makes the settings the state, then writes the row. False when the write failed (logged);
    // the settings stay the state.
    [[nodiscard]] bool save(const PrinterSettings& settings);
    // Save the current settings with that role's printer set to the given one.
    [[nodiscard]] bool chooseMainPrinter(const PrinterInfo& printer);
    [[nodiscard]] bool chooseKitchenPrinter(const PrinterInfo& printer);
    [[nodiscard]] bool chooseLabelPrinter(const PrinterInfo& printer);

private:
    LocalDatabaseService* database_;
    DbRow restored_;  // the row as read, to tell what a save changes
    QStringList unreadable_;
};

}  // namespace dovrel
