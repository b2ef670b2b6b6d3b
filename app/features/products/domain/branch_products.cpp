/*
 * Joins a shared catalog with one branch's quantity table at read time: stockAt() looks the
 * quantity up on each call, and at() puts it into a copy of the stored product. Each constructor
 * replaces a null catalog with one shared empty catalog, so the accessors dereference it
 * unchecked.
 */
#include "features/products/domain/branch_products.h"

namespace dovrel {

namespace {

const std::shared_ptr<const CatalogIndex>& emptyCatalog() {
    static const auto empty = std::make_shared<const CatalogIndex>();
    return empty;
}

}  // namespace

BranchProducts::BranchProducts() : catalog_(emptyCatalog()), catalogVersion_(catalog_->version()) {}

namespace {

// Quantities that nobody changes, owned by the views that share them.
struct FixedBranchStock : LiveBranchStock {
    // Points the base's pointer at the struct's own table, so both end together. It is built in
    // place: a copy would still point at the first one's table.
    explicit FixedBranchStock(BranchStockState fixed) : owned(std::move(fixed)) {
        quantities = &owned;
    }
    BranchStockState owned;
};

}  // namespace

// The table is filed under the same branch id that is passed on as branchId_, which is how
// quantities() finds it.
BranchProducts::BranchProducts(std::shared_ptr<const CatalogIndex> catalog,
                               QHash<QString, qint64> quantities)
    : BranchProducts(std::move(catalog),
                     std::make_shared<const FixedBranchStock>(
                         BranchStockState{{QString(), std::move(quantities)}}),
                     QString(), 0) {}

BranchProducts::BranchProducts(std::shared_ptr<const CatalogIndex> catalog,
                               std::shared_ptr<const LiveBranchStock> stock, QString branchId,
                               quint64 version)
    : catalog_(catalog ? std::move(catalog) : emptyCatalog()),
      stock_(std::move(stock)),
      branchId_(std::move(branchId)),
      version_(version),
      catalogVersion_(catalog_->version()) {}

// Null when there is no stock, when the owner has cleared its pointer or when the branch has no
// table. The result points into the owner's hash, so it must not be kept across a change.
const QHash<QString, qint64>* BranchProducts::quantities() const {
    if (!stock_ || !stock_->quantities) return nullptr;
    const auto branch = stock_->quantities->constFind(branchId_);
    return branch == stock_->quantities->cend() ? nullptr : &*branch;
}

qint64 BranchProducts::stockAt(qsizetype i) const {
    const Product& p = stored(i);
    const QHash<QString, qint64>* branch = quantities();
    // An entry of 0 counts: with a stored stock of 7, an entry of 0 gives 0 and no entry gives 7.
    return branch ? branch->value(p.id, p.stock) : p.stock;
}

Product BranchProducts::at(qsizetype i) const {
    Product p = stored(i);
    p.stock = stockAt(i);
    return p;
}

QList<Product> BranchProducts::toList() const {
    QList<Product> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) out.append(at(i));
    return out;
}

}  // namespace dovrel
