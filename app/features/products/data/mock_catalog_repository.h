#pragma once

#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QList>

namespace dovrel {

// The demo catalog: eight categories ("all" first) and fifteen products with the ids "1" to
// "15". The demo per-branch quantities are made from these products too.
class MockCatalogRepository {
public:
    QList<ProductCategory> categories() const;
    QList<Product> products() const;
};

}  // namespace dovrel
