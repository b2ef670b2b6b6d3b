#pragma once

#include "features/products/domain/branch_products.h"

#include <QList>
#include <QString>

namespace dovrel {

// The products screen's filter (filterProducts), run a few products at a time so that a search
// of a large catalog can stop between keys and go on later. A query typed on (one holding the
// last) looks only at what the last one found and at what it had not looked at yet, never at
// the whole catalog again.
class ProductSearchScan {
public:
    // Whether a barcode matches in any case, as the purchases and transfer screens search;
    // otherwise as stored (CatalogIndex::matches). Holds for the searches started after.
    void setBarcodeInAnyCase(bool anyCase) { barcodeInAnyCase_ = anyCase; }
    // Starts a search; the query is trimmed and lower-cased here.
    void search(const BranchProducts& products, const QString& query,
                const QString& categoryFilter);
    // The same products with other quantities: what was found stays.
    void follow(const BranchProducts& products);
    // Looks at up to `count` more products.
    void advance(qsizetype count);
    bool isComplete() const {
        return listedAt_ >= listed_.size() && catalogFrom_ >= products_.size();
    }
    // Catalog positions found so far, in catalog order.
    const QList<qsizetype>& found() const { return found_; }
    const BranchProducts& products() const { return products_; }

private:
    bool passes(qsizetype i) const;

    BranchProducts products_;
    QString query_;  // trimmed and lower-cased
    QString category_;
    bool started_ = false;
    bool barcodeInAnyCase_ = false;
    bool queryHasCase_ = false;  // a letter a barcode may hold in capitals
    // Still to look at: the listed positions from listedAt_ on, then the catalog from
    // catalogFrom_; together in catalog order.
    QList<qsizetype> listed_;
    qsizetype listedAt_ = 0;
    qsizetype catalogFrom_ = 0;
    QList<qsizetype> found_;
};

}  // namespace dovrel
