/*
 * Picks the one code that stands for a row whose barcode cell may hold several.
 */
#include "features/excel_import/domain/import_preview_row.h"

namespace dovrel {

// Empty parts are skipped: " , 12,34" gives "12".
QString extractPrimaryBarcode(const QString& barcodeText) {
    for (const QString& part : barcodeText.split(QLatin1Char(','))) {
        const QString code = part.trimmed();
        if (!code.isEmpty()) return code;
    }
    return {};
}

QString ImportPreviewRow::primaryBarcode() const { return extractPrimaryBarcode(barcode); }

}  // namespace dovrel
