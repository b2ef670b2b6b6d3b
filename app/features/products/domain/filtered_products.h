#pragma once

#include "features/products/domain/branch_products.h"

#include <QList>
#include <QString>

namespace dovrel {

// The products of a branch that pass the search and the category filter, in catalog order; it
// keeps their positions, not copies.
class FilteredProducts {
public:
    FilteredProducts() = default;
    FilteredProducts(BranchProducts products, QList<qsizetype> rows)
        : products_(std::move(products)), rows_(std::move(rows)) {}

    qsizetype size() const { return rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    // The position in the catalog of the i-th product kept.
    qsizetype catalogIndex(qsizetype i) const { return rows_[i]; }
    const Product& stored(qsizetype i) const { return products_.stored(rows_[i]); }
    qint64 stockAt(qsizetype i) const { return products_.stockAt(rows_[i]); }
    Product at(qsizetype i) const { return products_.at(rows_[i]); }
    QList<Product> toList() const;
    const BranchProducts& products() const { return products_; }
    // The same positions over another view of the same catalog (new quantities).
    FilteredProducts withProducts(BranchProducts products) const {
        return FilteredProducts(std::move(products), rows_);
    }
    // Whether both keep the same positions; instant when one was made from the
    // other.
    bool sameRows(const FilteredProducts& other) const { return rows_ == other.rows_; }

    friend bool operator==(const FilteredProducts&, const FilteredProducts&) = default;

private:
    BranchProducts products_;
    QList<qsizetype> rows_;
};

// Keeps a product when the filter is "all" or its category, and the query (trimmed and
// lower-cased here) is empty or found as CatalogIndex::matches says. Inactive products stay.
FilteredProducts filterProducts(const BranchProducts& products, const QString& query,
                                const QString& categoryFilter);

}  // namespace dovrel
