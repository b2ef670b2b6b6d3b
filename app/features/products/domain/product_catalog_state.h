#pragma once

#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QList>

namespace dovrel {

// The catalog of the open store: the categories with the built-in "all" first, and the products
// in catalog order.
struct ProductCatalogState {
    QList<ProductCategory> categories;
    QList<Product> products;

    friend bool operator==(const ProductCatalogState&, const ProductCatalogState&) = default;
};

}  // namespace dovrel
