/*
 * Picks the products for the counter grid as lists of catalog indexes, without copying products. A
 * full filter walks the catalog; when narrowsPosQuery() agrees, narrowPosProducts() walks just the
 * rows already shown.
 */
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
        // The query is already trimmed and lower-cased here, once for the whole loop.
        if (!q.isEmpty() && !catalog.matchesNameOrBarcode(i, q)) continue;
        rows.append(i);
    }
    return FilteredProducts(products, std::move(rows));
}

// With "mil" shown, " Milk " becomes "milk" and contains it, so the list can be narrowed; going
// back from "milk" to "mil" cannot. An empty shown query is part of any query. Categories are not
// compared here.
bool narrowsPosQuery(const QString& shownQuery, const QString& query) {
    return query.trimmed().toLower().contains(shownQuery.trimmed().toLower());
}

// The category is not tested again: it holds from the filter that made the shown list, so a
// changed category needs filterPosProducts().
FilteredProducts narrowPosProducts(const FilteredProducts& shown, const QString& query) {
    const QString q = query.trimmed().toLower();
    if (q.isEmpty()) return shown;
    const CatalogIndex& catalog = shown.products().catalog();
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // A position in the shown list is not a catalog index: if the list holds rows 1 and 4,
        // position 1 stands for row 4.
        const qsizetype at = shown.catalogIndex(i);
        if (catalog.matchesNameOrBarcode(at, q)) rows.append(at);
    }
    return FilteredProducts(shown.products(), std::move(rows));
}

}  // namespace dovrel
