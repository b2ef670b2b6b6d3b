#pragma once

#include "features/products/domain/catalog_index.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace dovrel {

// The stored stock of the catalog's products by id (the first product of an id), built once
// per catalog and kept until the catalog changes.
class CatalogStockLookup {
public:
    std::optional<int> storedStock(const std::shared_ptr<const CatalogIndex>& catalog,
                                   const QString& productId);

private:
    std::weak_ptr<const CatalogIndex> catalog_;  // does not keep an old catalog alive
    QHash<QString, int> stock_;
};

}  // namespace dovrel
