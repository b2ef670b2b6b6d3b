/*
 * Matches a query by plain substring search over prepared keys, in a single pass over the list.
 */
#include "shared/widgets/product_search_index.h"

namespace dovrel {

ProductSearchIndex::ProductSearchIndex(const QList<Product>& products) {
    keys_.reserve(static_cast<size_t>(products.size()));
    for (const Product& p : products) {
        // One record per product, in the same order, so a record's position is the product's
        // position in the list.
        keys_.push_back({p.nameAr.toLower(), p.nameEn.toLower(), p.barcode, p.sku.toLower()});
    }
}

QList<int> ProductSearchIndex::matches(const QString& query) const {
    QList<int> rows;
    const int count = static_cast<int>(keys_.size());
    if (query.trimmed().isEmpty()) {
        rows.reserve(count);
        for (int i = 0; i < count; ++i) rows.append(i);
        return rows;
    }
    const QString q = query.toLower();
    for (int i = 0; i < count; ++i) {
        const Keys& k = keys_[static_cast<size_t>(i)];
        if (k.nameAr.contains(q) || k.nameEn.contains(q) || k.barcode.contains(q) ||
            k.sku.contains(q)) {
            rows.append(i);
        }
    }
    return rows;
}

}  // namespace dovrel
