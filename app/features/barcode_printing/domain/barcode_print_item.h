#pragma once

#include "shared/models/product.h"

#include <QString>

namespace dovrel {

// One chosen product with its number of labels and the barcode value printed on them.
struct BarcodePrintItem {
    Product product;
    int copies = 1;
    QString barcode;

    friend bool operator==(const BarcodePrintItem&, const BarcodePrintItem&) = default;
};

}  // namespace dovrel
