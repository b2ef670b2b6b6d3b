#pragma once

#include "core/database/db_row.h"
#include "features/settings/domain/printer_settings.h"

#include <QStringList>

namespace dovrel {

// The columns of the printer_settings row, in table order, without the id.
const QStringList& printerSettingsColumns();
DbRow printerSettingsToRow(const PrinterSettings& settings);
// A column that breaks its stored form keeps the field's default and is added to
// unreadableColumns, so the rest of the row is still read.
PrinterSettings printerSettingsFromRow(const DbRow& row, QStringList* unreadableColumns = nullptr);

}  // namespace dovrel
