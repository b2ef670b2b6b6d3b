/*
 * Holds the printer settings as state and writes them to the local database without losing stored
 * columns that could not be read. Loading records those columns in unreadable_ and the resulting
 * row in restored_, which save compares with the new row. The choose methods go through save,
 * changing a printer's name and url together.
 */
#include "features/settings/application/printer_settings_controller.h"

#include "core/database/local_database_provider.h"
#include "features/settings/data/printer_settings_row_mapping.h"
#include "core/state/provider_container.h"
#include "features/settings/data/printer_settings_table.h"
#include "features/settings/settings_log.h"

#include <QDebug>

#include <exception>

namespace dovrel {

PrinterSettingsController::PrinterSettingsController(ProviderContainer& container)
    : database_(container.read(localDatabaseProvider)) {
    try {
        setState(loadPrinterSettings(*database_, &unreadable_));
    } catch (const std::exception& e) {
        qCWarning(logSettings, "the printer settings could not be read; the stored ones are kept: %s",
                 e.what());
        // Nothing was loaded, so every column counts as unreadable.
        unreadable_ = printerSettingsColumns();
    }
    restored_ = printerSettingsToRow(state());
}

bool PrinterSettingsController::save(const PrinterSettings& settings) {
    // Set before the write: after a false result the new settings are still the state.
    setState(settings);
    const DbRow row = printerSettingsToRow(settings);
    QStringList keep;
    for (const QString& column : unreadable_) {
        // With two unreadable columns and one changed since loading, keep holds just the other.
        if (row.value(column) == restored_.value(column)) keep << column;
    }
    try {
        savePrinterSettings(*database_, settings, keep);
    } catch (const std::exception& e) {
        qCWarning(logSettings, "the printer settings could not be written: %s", e.what());
        return false;
    }
    // Narrowed only after a successful write; a column dropped here is written by later saves even
    // if it returns to its restored value.
    unreadable_ = keep;
    return true;
}

bool PrinterSettingsController::chooseMainPrinter(const PrinterInfo& printer) {
    return save(state().copyWith({.mainPrinterName = printer.name, .mainPrinterUrl = printer.url}));
}

bool PrinterSettingsController::chooseKitchenPrinter(const PrinterInfo& printer) {
    return save(
        state().copyWith({.kitchenPrinterName = printer.name, .kitchenPrinterUrl = printer.url}));
}

bool PrinterSettingsController::chooseLabelPrinter(const PrinterInfo& printer) {
    return save(
        state().copyWith({.labelPrinterName = printer.name, .labelPrinterUrl = printer.url}));
}

}  // namespace dovrel
