#pragma once

#include "features/products/domain/branch_products.h"
#include "features/products/domain/filtered_products.h"
#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QHash>
#include <QList>
#include <QString>

namespace dovrel {

// At or below its minimum: the product counts as low.
inline bool isLowStock(qint64 stock, qint64 minStock) { return stock <= minStock; }

// The products screen's four figures, over the whole catalog of the branch.
struct ProductMetrics {
    int total = 0;
    int low = 0;
    int stopped = 0;
    double stockValue = 0;  // cost times stock, summed
};
ProductMetrics productMetrics(const BranchProducts& products);

// Whether the two chips let the product at position i through, with the branch's stock: only
// low ones when `lowOnly`, stopped ones only when `showInactive`. The stock is looked up only
// for the low-stock chip.
inline bool passesProductChips(const BranchProducts& products, qsizetype i, bool lowOnly,
                               bool showInactive) {
    const Product& p = products.stored(i);
    return (showInactive || p.isActive) && (!lowOnly || isLowStock(products.stockAt(i), p.minStock));
}

// Category id -> number of products; "all" counts every product.
QHash<QString, int> productCategoryCounts(const BranchProducts& products);

// The grid's columns for the width it has.
int productGridColumns(int width);

// A whole number of the sale price or cost as the details show it: halves away from zero.
QString wholeAmountText(double amount);

// The stock value in short form ("12.5 ألف", "3.1 مليون"), Latin digits.
QString compactAmountText(double amount);

// The label of the product's category among `categories`, else the category id itself.
QString categoryLabelOrId(const Product& product, const QList<ProductCategory>& categories,
                          const QString& languageCode);

// The icon of a category tile, chosen from its id, else by its position.
QString categoryIconName(const QString& categoryId, int position);

struct ProductDetailLine {
    QString label;
    QString value;
};
// The details dialog's lines, in order; the notes line only when there are notes.
QList<ProductDetailLine> productDetailLines(const Product& product,
                                            const QList<ProductCategory>& categories,
                                            const QString& languageCode);

}  // namespace dovrel
