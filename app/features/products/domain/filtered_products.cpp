/*
 * Runs a product search to its result in one go and pairs the positions found with the view they
 * were searched in, since they mean nothing over another catalog.
 */
#include "features/products/domain/filtered_products.h"

#include "features/products/domain/product_search_scan.h"

namespace dovrel {

QList<Product> FilteredProducts::toList() const {
    QList<Product> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) out.append(at(i));
    return out;
}

FilteredProducts filterProducts(const BranchProducts& products, const QString& query,
                                const QString& categoryFilter) {
    ProductSearchScan scan;
    scan.search(products, query, categoryFilter);
    scan.advance(products.size());
    return FilteredProducts(products, scan.found());
}

}  // namespace dovrel
