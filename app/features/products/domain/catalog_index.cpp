#include "features/products/domain/catalog_index.h"

namespace dovrel {

CatalogIndex::CatalogIndex(QList<Product> products) : own_(std::move(products)) { build(); }

std::shared_ptr<CatalogIndex> CatalogIndex::following(const QList<Product>& ownerList) {
    auto index = std::make_shared<CatalogIndex>();
    index->list_ = &ownerList;
    index->build();
    return index;
}

CatalogIndex::SearchKeys CatalogIndex::keysOf(const Product& p) {
    return SearchKeys{p.nameAr.toLower(), p.nameEn.toLower(), p.sku.toLower()};
}

void CatalogIndex::build() {
    const QList<Product>& products = *list_;
    firstById_.reserve(products.size());
    firstByBarcode_.reserve(products.size());
    keys_.reserve(static_cast<std::size_t>(products.size()));
    for (qsizetype i = 0; i < products.size(); ++i) {
        const Product& p = products[i];
        if (firstById_.contains(p.id)) {
            duplicateIds_ = true;
        } else {
            firstById_.insert(p.id, i);
        }
        if (!firstByBarcode_.contains(p.barcode)) firstByBarcode_.insert(p.barcode, i);
        keys_.push_back(keysOf(p));
    }
}

void CatalogIndex::replaced(qsizetype i, const Product& before) {
    const Product& now = (*list_)[i];
    keys_[static_cast<std::size_t>(i)] = keysOf(now);
    ++version_;
    if (now.barcode == before.barcode) return;
    // The old barcode may now be first found further on; the new one may be found here first.
    const auto old = firstByBarcode_.constFind(before.barcode);
    if (old != firstByBarcode_.cend() && *old == i) {
        firstByBarcode_.erase(old);
        for (qsizetype j = i + 1; j < list_->size(); ++j) {
            if ((*list_)[j].barcode == before.barcode) {
                firstByBarcode_.insert(before.barcode, j);
                break;
            }
        }
    }
    const auto next = firstByBarcode_.find(now.barcode);
    if (next == firstByBarcode_.end()) {
        firstByBarcode_.insert(now.barcode, i);
    } else if (*next > i) {
        *next = i;
    }
}

void CatalogIndex::keepOwnCopy() {
    if (list_ == &own_) return;
    own_ = *list_;
    list_ = &own_;
}

void CatalogIndex::follow(const QList<Product>& ownerList) {
    list_ = &ownerList;
    own_ = {};
}

qsizetype CatalogIndex::indexOfBarcode(const QString& code) const {
    return firstByBarcode_.value(code, -1);
}

qsizetype CatalogIndex::indexOfId(const QString& id) const { return firstById_.value(id, -1); }

bool CatalogIndex::matches(qsizetype i, const QString& loweredQuery) const {
    return matchesNameOrBarcode(i, loweredQuery) ||
           keys_[static_cast<std::size_t>(i)].sku.contains(loweredQuery);
}

bool CatalogIndex::matchesNameOrBarcode(qsizetype i, const QString& loweredQuery) const {
    const SearchKeys& k = keys_[static_cast<std::size_t>(i)];
    return k.nameAr.contains(loweredQuery) || k.nameEn.contains(loweredQuery) ||
           (*list_)[i].barcode.contains(loweredQuery);
}

}  // namespace dovrel
