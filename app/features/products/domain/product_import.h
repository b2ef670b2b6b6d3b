#pragma once

#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace dovrel {

// One checked row of an import, as the catalog takes it.
struct ProductImportRow {
    QString name;
    QString category;
    double purchasePrice = 0;
    double salePrice = 0;
    QString barcode;  // the primary code
    QString unit;
    qint64 quantity = 0;
};

// What an import changes: the whole new lists, the records it wrote and the branch quantities.
struct ProductImportPlan {
    QList<ProductCategory> categories;
    QList<Product> products;
    QList<ProductCategory> newCategories;
    QList<Product> writtenProducts;  // created and updated, each once, last state
    QStringList createdIds;
    QList<std::pair<QString, qint64>> branchQuantities;  // product id -> quantity, last wins
    int created = 0;
    int updated = 0;
};

// Rows in order: a category by the slug of its text (created when no id equals it), a product
// by its exact barcode (products made earlier in the same import count). New products take
// "imported-prod-" and the next number from the list's length + 1 that is not taken, by the
// list or by `isTaken`. The stored stock follows the row only on the main branch.
ProductImportPlan planProductImport(const QList<ProductCategory>& categories,
                                    const QList<Product>& products,
                                    const QList<ProductImportRow>& rows, const QString& branchId,
                                    const std::function<bool(const QString&)>& isTaken);

}  // namespace dovrel
