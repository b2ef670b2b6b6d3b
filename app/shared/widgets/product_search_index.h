#pragma once

#include "shared/models/product.h"

#include <QList>
#include <QString>

#include <vector>

namespace dovrel {

// Finds products by part of a name, barcode or SKU. The lower-case keys are made once per
// list, so a keystroke costs only the comparisons.
class ProductSearchIndex {
public:
    explicit ProductSearchIndex(const QList<Product>& products);

    // Positions in the list, in list order, of the products that match `query`. A query of only
    // blanks matches all; otherwise the query is lower-cased as typed (blanks kept) and must be
    // in the Arabic or English name or SKU in lower case, or in the barcode as stored.
    QList<int> matches(const QString& query) const;

private:
    struct Keys {
        QString nameAr;
        QString nameEn;
        QString barcode;
        QString sku;
    };
    std::vector<Keys> keys_;
};

}  // namespace dovrel
