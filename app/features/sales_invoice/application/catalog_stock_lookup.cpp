/*
 * Finds a product's stock through a hash filled from the catalog, and refilled when a different
 * catalog is passed.
 */
#include "features/sales_invoice/application/catalog_stock_lookup.h"

namespace dovrel {

std::optional<int> CatalogStockLookup::storedStock(
    const std::shared_ptr<const CatalogIndex>& catalog, const QString& productId) {
    // An expired weak pointer locks to null, so a new catalog at a reused address is not mistaken
    // for the old one.
    if (!catalog || catalog_.lock() != catalog) {
        catalog_ = catalog;
        stock_.clear();
        if (catalog) {
            stock_.reserve(catalog->size());
            for (const Product& p : catalog->products()) {
                if (!stock_.contains(p.id)) stock_.insert(p.id, p.stock);
            }
        }
    }
    const auto it = stock_.constFind(productId);
    if (it == stock_.cend()) return std::nullopt;
    return *it;
}

}  // namespace dovrel
