#pragma once

#include "features/products/application/sliced_products_model.h"
#include "features/settings/application/store_money.h"
#include "shared/models/product.h"

namespace dovrel {

// The active catalog products that match the search, in catalog order, each with the selected
// branch's stock. DisplayRole is the Arabic name. The search runs in slices (SlicedProductsModel);
// amounts are put into words only for the rows a view shows.
class PurchaseProductModel final : public SlicedProductsModel {
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, CostRole, ImageRole };

    explicit PurchaseProductModel(QObject* parent);

    // The branch's catalog through the search (as typed), its costs written as `money` writes.
    void setProducts(BranchProducts products, const QString& query, const StoreMoney& money);
    // The product with the branch's stock.
    Product productAt(int row) const { return products().at(catalogIndex(row)); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool keeps(qsizetype catalogIndex) const override;

private:
    StoreMoney money_{QString(), QString()};
};

}  // namespace dovrel
