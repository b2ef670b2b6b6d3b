/*
 * Filters a catalog by text and category in steps, keeping the positions that passed. search()
 * sets the query and decides what is left to look at, advance() works through it, and passes()
 * judges one position. Two cursors hold the remaining work: one into a list of earlier positions,
 * one into the catalog itself.
 */
#include "features/products/domain/product_search_scan.h"

#include "features/products/domain/all_category.h"

namespace dovrel {

void ProductSearchScan::search(const BranchProducts& products, const QString& query,
                               const QString& categoryFilter) {
    const QString q = query.trimmed().toLower();
    // Compared before the members below are overwritten. Going from "mi" to "milk" narrows, since
    // a text holding the longer query holds the shorter one too.
    const bool narrows = started_ && products.sameCatalog(products_) &&
                         categoryFilter == category_ && q.contains(query_);
    if (narrows) {
        // Only what passed so far and what was not looked at yet can pass.
        QList<qsizetype> listed = std::move(found_);
        // Finds come before the unread rest of the list, and both lie before catalogFrom_, so
        // catalog order holds. With 3 and 40 found among the first 100, the new search looks at 3
        // and 40, then goes on from 100.
        listed.reserve(listed.size() + listed_.size() - listedAt_);
        for (qsizetype k = listedAt_; k < listed_.size(); ++k) listed.append(listed_[k]);
        listed_ = std::move(listed);
    } else {
        listed_.clear();
        catalogFrom_ = 0;
    }
    listedAt_ = 0;
    found_ = QList<qsizetype>();
    started_ = true;
    products_ = products;
    query_ = q;
    category_ = categoryFilter;
    queryHasCase_ = q != q.toUpper();
}

// The cursors stay as they are, so the positions must still mean the same products. passes() reads
// no quantity, so earlier results hold.
void ProductSearchScan::follow(const BranchProducts& products) { products_ = products; }

bool ProductSearchScan::passes(qsizetype i) const {
    const CatalogIndex& catalog = products_.catalog();
    if (category_ != allCategoryId && catalog.products()[i].categoryId != category_) return false;
    if (query_.isEmpty() || catalog.matches(i, query_)) return true;
    // A query without letters, such as digits, skips this second look: case cannot change its
    // result.
    return barcodeInAnyCase_ && queryHasCase_ &&
           catalog.products()[i].barcode.contains(query_, Qt::CaseInsensitive);
}

void ProductSearchScan::advance(qsizetype count) {
    if (query_.isEmpty() && category_ == allCategoryId) {
        // Everything passes (the search was cleared): nothing to look at.
        found_.reserve(found_.size() + listed_.size() - listedAt_ + products_.size() - catalogFrom_);
        while (listedAt_ < listed_.size()) found_.append(listed_[listedAt_++]);
        while (catalogFrom_ < products_.size()) found_.append(catalogFrom_++);
        return;
    }
    // Both loops draw on the same count: with 50 allowed and 20 listed positions left, 30 catalog
    // positions follow.
    for (; count > 0 && listedAt_ < listed_.size(); --count) {
        const qsizetype i = listed_[listedAt_++];
        if (passes(i)) found_.append(i);
    }
    for (; count > 0 && catalogFrom_ < products_.size(); --count) {
        const qsizetype i = catalogFrom_++;
        if (passes(i)) found_.append(i);
    }
    if (listedAt_ >= listed_.size()) {
        listed_ = QList<qsizetype>();
        listedAt_ = 0;
    }
}

}  // namespace dovrel
