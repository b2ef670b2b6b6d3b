#include "features/products/domain/filtered_products.h"

#include "features/products/domain/all_category.h"

namespace dovrel {

QList<Product> FilteredProducts::toList() const {
    QList<Product> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) out.append(at(i));
    return out;
}

FilteredProducts filterProducts(const BranchProducts& products, const QString& query,
                                const QString& categoryFilter) {
    const QString q = query.trimmed().toLower();
    const bool anyCategory = categoryFilter == allCategoryId;
    const CatalogIndex& catalog = products.catalog();
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < catalog.size(); ++i) {
        if (!anyCategory && catalog.products()[i].categoryId != categoryFilter) continue;
        if (!q.isEmpty() && !catalog.matches(i, q)) continue;
        rows.append(i);
    }
    return FilteredProducts(products, std::move(rows));
}

}  // namespace dovrel
