#pragma once

#include "features/products/domain/catalog_index.h"
#include "features/products/domain/live_branch_stock.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace dovrel {

// The catalog as one branch sees it: each product carries the branch's quantity as its stock
// where the branch has one, else its stored stock. Shares the catalog and the quantities
// instead of copying products. Over live quantities it reads them as they are now; the
// version tells two views of the same quantities apart.
class BranchProducts {
public:
    BranchProducts();
    // Fixed quantities of one branch.
    BranchProducts(std::shared_ptr<const CatalogIndex> catalog, QHash<QString, qint64> quantities);
    BranchProducts(std::shared_ptr<const CatalogIndex> catalog,
                   std::shared_ptr<const LiveBranchStock> stock, QString branchId,
                   quint64 version);

    qsizetype size() const { return catalog_->size(); }
    bool isEmpty() const { return size() == 0; }
    const CatalogIndex& catalog() const { return *catalog_; }
    // The catalog's version when this view was made: a product edited in place changes it.
    quint64 catalogVersion() const { return catalogVersion_; }
    // Whether both show the same products in the same state (quantities aside).
    bool sameCatalog(const BranchProducts& other) const {
        return catalog_ == other.catalog_ && catalogVersion_ == other.catalogVersion_;
    }
    // The product as stored, with its stored stock.
    const Product& stored(qsizetype i) const { return catalog_->products()[i]; }
    qint64 stockAt(qsizetype i) const;
    // The product with the branch's stock.
    Product at(qsizetype i) const;
    QList<Product> toList() const;

    friend bool operator==(const BranchProducts& a, const BranchProducts& b) {
        return a.sameCatalog(b) && a.stock_ == b.stock_ && a.branchId_ == b.branchId_ &&
               a.version_ == b.version_;
    }

private:
    const QHash<QString, qint64>* quantities() const;

    std::shared_ptr<const CatalogIndex> catalog_;
    std::shared_ptr<const LiveBranchStock> stock_;
    QString branchId_;
    quint64 version_ = 0;
    quint64 catalogVersion_ = 0;
};

}  // namespace dovrel
