#pragma once

#include "features/excel_import/domain/import_mapping.h"
#include "features/excel_import/domain/import_preview_row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

struct ExcelImportState {
    std::optional<QString> fileName;
    std::optional<QString> sheetName;
    QList<ImportPreviewRow> rows;
    QStringList detectedHeaders;
    FieldMappings fieldMappings;
    bool isLoading = false;
    // While the valid rows are written: how many of how many (0 of 0 before the first count).
    bool isImporting = false;
    int importWritten = 0;
    int importTotal = 0;
    std::optional<QString> errorMessage;

    int validCount() const {
        int n = 0;
        for (const ImportPreviewRow& r : rows) n += r.isValid() ? 1 : 0;
        return n;
    }
};

}  // namespace dovrel
