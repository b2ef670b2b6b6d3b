#pragma once

#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QList>

#include <optional>

namespace dovrel {

// The catalog of the open store: the categories with the built-in "all" first, and the products
// in catalog order.
struct ProductCatalogState {
    QList<ProductCategory> categories;
    QList<Product> products;

    ProductCatalogState copyWith(std::optional<QList<ProductCategory>> nextCategories,
                                 std::optional<QList<Product>> nextProducts = std::nullopt) const {
        ProductCatalogState s = *this;
        if (nextCategories) s.categories = std::move(*nextCategories);
        if (nextProducts) s.products = std::move(*nextProducts);
        return s;
    }

    friend bool operator==(const ProductCatalogState&, const ProductCatalogState&) = default;
};

}  // namespace dovrel
