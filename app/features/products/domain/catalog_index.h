#pragma once

#include "shared/models/product.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

namespace dovrel {

// A product list with what look-ups need, built once per change of the list: the first product
// of each barcode, and each product's names and SKU lower-cased for the search.
class CatalogIndex {
public:
    CatalogIndex() = default;
    explicit CatalogIndex(QList<Product> products);

    const QList<Product>& products() const { return products_; }
    qsizetype size() const { return products_.size(); }

    // The position of the first product whose barcode equals the code exactly, or -1.
    qsizetype indexOfBarcode(const QString& code) const;

    // Whether the query (trimmed and lower-cased by the caller) is in the product's lower-cased
    // Arabic name, English name or SKU, or in its barcode as stored.
    bool matches(qsizetype i, const QString& loweredQuery) const;
    // The same without the SKU: the counter's grid does not search it.
    bool matchesNameOrBarcode(qsizetype i, const QString& loweredQuery) const;

private:
    struct SearchKeys {
        QString nameAr;
        QString nameEn;
        QString sku;
    };

    QList<Product> products_;
    QHash<QString, qsizetype> firstByBarcode_;
    std::vector<SearchKeys> keys_;
};

}  // namespace dovrel
