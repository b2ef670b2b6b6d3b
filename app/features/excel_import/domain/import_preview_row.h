#pragma once

#include <QString>
#include <QStringList>

namespace dovrel {

// One data row of the workbook as it would be imported, with its errors in check order.
struct ImportPreviewRow {
    int rowNumber = 0;  // the header row is 1
    QString name;
    QString category;
    double purchasePrice = 0;
    double salePrice = 0;
    QString barcode;  // the whole cell: codes separated by commas
    QString unit;
    qint64 quantity = 0;  // the stock it sets
    bool active = false;
    QStringList errors;

    QString primaryBarcode() const;
    bool isValid() const { return errors.isEmpty(); }

    friend bool operator==(const ImportPreviewRow&, const ImportPreviewRow&) = default;
};

// The first non-empty code of a comma-separated barcode text, trimmed; "" when none.
QString extractPrimaryBarcode(const QString& barcodeText);

}  // namespace dovrel
