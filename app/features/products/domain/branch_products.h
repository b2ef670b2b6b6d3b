#pragma once

#include "features/products/domain/catalog_index.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace dovrel {

// The catalog as one branch sees it: each product carries the branch's quantity as its stock
// where the branch has one, else its stored stock. Shares the catalog and the quantities
// instead of copying products.
class BranchProducts {
public:
    BranchProducts();
    BranchProducts(std::shared_ptr<const CatalogIndex> catalog, QHash<QString, int> quantities);

    qsizetype size() const { return catalog_->size(); }
    bool isEmpty() const { return size() == 0; }
    const CatalogIndex& catalog() const { return *catalog_; }
    // The product as stored, with its stored stock.
    const Product& stored(qsizetype i) const { return catalog_->products()[i]; }
    int stockAt(qsizetype i) const;
    // The product with the branch's stock.
    Product at(qsizetype i) const;
    QList<Product> toList() const;

    friend bool operator==(const BranchProducts& a, const BranchProducts& b) {
        return a.catalog_ == b.catalog_ && a.quantities_ == b.quantities_;
    }

private:
    std::shared_ptr<const CatalogIndex> catalog_;
    QHash<QString, int> quantities_;
};

}  // namespace dovrel
