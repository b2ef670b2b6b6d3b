/*
 * Indexes a product list in slices: built_ parts the list into a front, covered by the hashes and
 * keys_, and a rest that is read directly. Look-ups try the hash first and then scan the rest, so
 * they answer alike at every stage. replaced() finishes the index and then repairs it for one
 * product. The list itself is read through list_, which points at own_ or at the owner's list.
 */
#include "features/products/domain/catalog_index.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

namespace dovrel {

// list_ already points at own_ through its default initializer, so complete() indexes the list
// just moved in.
CatalogIndex::CatalogIndex(QList<Product> products) : own_(std::move(products)) { complete(); }

std::shared_ptr<CatalogIndex> CatalogIndex::following(const QList<Product>& ownerList) {
    auto index = std::make_shared<CatalogIndex>();
    index->list_ = &ownerList;
    return index;
}

CatalogIndex::SearchKeys CatalogIndex::keysOf(const Product& p) {
    return SearchKeys{p.nameAr.toLower(), p.nameEn.toLower(), p.sku.toLower()};
}

// Must be called once per position, in ascending order: keys_ grows by one each time, so that
// keys_[i] belongs to product i, and the first product of an id or barcode keeps its entry.
void CatalogIndex::add(qsizetype i) {
    const Product& p = (*list_)[i];
    if (firstById_.contains(p.id)) {
        duplicateIds_ = true;
    } else {
        firstById_.insert(p.id, i);
    }
    if (!firstByBarcode_.contains(p.barcode)) firstByBarcode_.insert(p.barcode, i);
    keys_.push_back(keysOf(p));
}

bool CatalogIndex::buildSome(qint64 nanoseconds) {
    if (isComplete()) return true;
    if (built_ == 0) {
        const qsizetype n = list_->size();
        firstById_.reserve(n);
        firstByBarcode_.reserve(n);
        keys_.reserve(static_cast<std::size_t>(n));
    }
    QElapsedTimer clock;
    clock.start();
    // The clock is read every few hundred products: reading it costs more than one product.
    constexpr qsizetype kBetweenReadings = 256;
    // One slice is built even when no time is given. With 600 products and a budget of 0, three
    // calls bring built_ to 256, 512 and 600.
    do {
        const qsizetype end = std::min(list_->size(), built_ + kBetweenReadings);
        while (built_ < end) add(built_++);
    } while (!isComplete() && clock.nsecsElapsed() < nanoseconds);
    return isComplete();
}

// The budget is too large to run out, so the loop stops only at the end of the list.
void CatalogIndex::complete() {
    buildSome(std::numeric_limits<qint64>::max());
}

// A miss in the hash proves that the value is not in the front, so the first hit from built_ on is
// the first in the whole list.
qsizetype CatalogIndex::unbuiltIndexOf(QString Product::*field, const QString& value) const {
    const QList<Product>& products = *list_;
    for (qsizetype i = built_; i < products.size(); ++i) {
        if (products[i].*field == value) return i;
    }
    return -1;
}

// The list already holds the new product, so complete() may index it in its new state; the old
// barcode's entry is therefore touched only if it points at i. The version rises before the early
// return, so that readers also notice an edit that leaves the barcode alone. firstById_ needs no
// repair because the id is kept.
void CatalogIndex::replaced(qsizetype i, const Product& before) {
    complete();
    const Product& now = (*list_)[i];
    keys_[static_cast<std::size_t>(i)] = keysOf(now);
    ++version_;
    if (now.barcode == before.barcode) return;
    // The old barcode may now be first found further on; the new one may be found here first.
    const auto old = firstByBarcode_.constFind(before.barcode);
    // With barcodes A, B, A, changing product 0 from A to B moves the entry of A from 0 to 2, and
    // below that of B from 1 to 0.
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

// The hashes and keys_ are kept and hold positions, so the owner's list must have the same
// products in the same order. list_ is switched before own_ is emptied, so it is not left on the
// emptied list.
void CatalogIndex::follow(const QList<Product>& ownerList) {
    list_ = &ownerList;
    own_ = {};
}

qsizetype CatalogIndex::indexOfBarcode(const QString& code) const {
    const qsizetype i = firstByBarcode_.value(code, -1);
    return i >= 0 ? i : unbuiltIndexOf(&Product::barcode, code);
}

qsizetype CatalogIndex::indexOfId(const QString& id) const {
    const qsizetype i = firstById_.value(id, -1);
    return i >= 0 ? i : unbuiltIndexOf(&Product::id, id);
}

bool CatalogIndex::matches(qsizetype i, const QString& loweredQuery) const {
    if (matchesNameOrBarcode(i, loweredQuery)) return true;
    return i < built_ ? keys_[static_cast<std::size_t>(i)].sku.contains(loweredQuery)
                      : (*list_)[i].sku.toLower().contains(loweredQuery);
}

// Products not built yet are lower-cased on the spot, by the same rule as keysOf(), so a match
// does not depend on how far the index has come.
bool CatalogIndex::matchesNameOrBarcode(qsizetype i, const QString& loweredQuery) const {
    const Product& p = (*list_)[i];
    if (i < built_) {
        const SearchKeys& k = keys_[static_cast<std::size_t>(i)];
        return k.nameAr.contains(loweredQuery) || k.nameEn.contains(loweredQuery) ||
               p.barcode.contains(loweredQuery);
    }
    return p.nameAr.toLower().contains(loweredQuery) || p.nameEn.toLower().contains(loweredQuery) ||
           p.barcode.contains(loweredQuery);
}

}  // namespace dovrel
