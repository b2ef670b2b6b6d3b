#include "features/pos/domain/pos_product_filter.h"

#include "features/products/domain/all_category.h"

namespace dovrel {

FilteredProducts filterPosProducts(const BranchProducts& products, const QString& query,
                                   const QString& categoryId) {
    const QString q = query.trimmed().toLower();
    const bool anyCategory = categoryId == allCategoryId;
    const CatalogIndex& catalog = products.catalog();
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < catalog.size(); ++i) {
        if (!anyCategory && catalog.products()[i].categoryId != categoryId) continue;
        if (!q.isEmpty() && !catalog.matchesNameOrBarcode(i, q)) continue;
        rows.append(i);
    }
    return FilteredProducts(products, std::move(rows));
}

}  // namespace dovrel
