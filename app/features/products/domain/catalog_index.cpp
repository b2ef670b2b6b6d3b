#include "features/products/domain/catalog_index.h"

namespace dovrel {

CatalogIndex::CatalogIndex(QList<Product> products) : products_(std::move(products)) {
    firstByBarcode_.reserve(products_.size());
    keys_.reserve(static_cast<std::size_t>(products_.size()));
    for (qsizetype i = 0; i < products_.size(); ++i) {
        const Product& p = products_[i];
        if (!firstByBarcode_.contains(p.barcode)) firstByBarcode_.insert(p.barcode, i);
        keys_.push_back(SearchKeys{p.nameAr.toLower(), p.nameEn.toLower(), p.sku.toLower()});
    }
}

qsizetype CatalogIndex::indexOfBarcode(const QString& code) const {
    return firstByBarcode_.value(code, -1);
}

bool CatalogIndex::matches(qsizetype i, const QString& loweredQuery) const {
    return matchesNameOrBarcode(i, loweredQuery) ||
           keys_[static_cast<std::size_t>(i)].sku.contains(loweredQuery);
}

bool CatalogIndex::matchesNameOrBarcode(qsizetype i, const QString& loweredQuery) const {
    const SearchKeys& k = keys_[static_cast<std::size_t>(i)];
    return k.nameAr.contains(loweredQuery) || k.nameEn.contains(loweredQuery) ||
           products_[i].barcode.contains(loweredQuery);
}

}  // namespace dovrel
