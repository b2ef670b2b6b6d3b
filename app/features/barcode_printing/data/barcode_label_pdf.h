#pragma once

#include "features/barcode_printing/domain/barcode_label_template.h"
#include "features/barcode_printing/domain/barcode_print_item.h"
#include "features/settings/domain/label_design_settings.h"
#include "shared/models/product_category.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace dovrel {

// What a label document is made of.
struct LabelDocumentInput {
    QList<ProductCategory> categories{};
    QList<BarcodePrintItem> items{};  // in print order, before copies are expanded
    QString languageCode = QStringLiteral("ar");
    int currencyDecimals = 0;  // prices are printed at the store currency's digits
    LabelDesignSettings settings{};
    BarcodeLabelTemplate labelTemplate{};
};

// The whole PDF or an exception: a barcode that cannot be encoded (while bars are shown), a
// missing font or a failing writer fails the document, never a single label. Safe to call on
// a worker thread.
QByteArray buildBarcodeLabelPdf(const LabelDocumentInput& input);

}  // namespace dovrel
