#pragma once

#include "features/settings/domain/printer_settings.h"

#include <QStringList>

namespace dovrel {

class LocalDatabaseService;

// The one printer_settings row; the defaults without a row or an open store. Columns that
// cannot be read keep their defaults and are listed in unreadableColumns.
PrinterSettings loadPrinterSettings(LocalDatabaseService& store,
                                    QStringList* unreadableColumns = nullptr);
// Writes row 1; columns named in keepColumns stay as stored when the row exists.
void savePrinterSettings(LocalDatabaseService& store, const PrinterSettings& settings,
                         const QStringList& keepColumns = {});

}  // namespace dovrel
