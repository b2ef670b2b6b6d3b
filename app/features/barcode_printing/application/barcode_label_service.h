#pragma once

#include "features/barcode_printing/data/barcode_label_pdf.h"

#include <QByteArray>
#include <QFuture>

namespace dovrel {

// Builds label documents; keeps no state, so builds are independent of one another.
class BarcodeLabelService {
public:
    static QString resolveBarcode(const Product& product);
    // Throws what the document build throws.
    QByteArray buildPdf(const LabelDocumentInput& input) const;
    // On a worker thread; the future carries the build's exception when it fails.
    QFuture<QByteArray> buildPdfInBackground(LabelDocumentInput input) const;
};

}  // namespace dovrel
