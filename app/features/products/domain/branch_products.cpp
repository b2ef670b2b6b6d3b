#include "features/products/domain/branch_products.h"

namespace dovrel {

namespace {

const std::shared_ptr<const CatalogIndex>& emptyCatalog() {
    static const auto empty = std::make_shared<const CatalogIndex>();
    return empty;
}

}  // namespace

BranchProducts::BranchProducts() : catalog_(emptyCatalog()) {}

BranchProducts::BranchProducts(std::shared_ptr<const CatalogIndex> catalog,
                               QHash<QString, int> quantities)
    : catalog_(catalog ? std::move(catalog) : emptyCatalog()), quantities_(std::move(quantities)) {}

int BranchProducts::stockAt(qsizetype i) const {
    const Product& p = stored(i);
    return quantities_.value(p.id, p.stock);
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
