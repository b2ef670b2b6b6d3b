/*
 * Supplies the product list with names, stock, costs and pictures for rows picked out by the
 * search of its base class. A view's row is first translated to a place in the catalog, and
 * product and stock are then read from that place.
 */
#include "features/purchases/presentation/purchase_product_model.h"

namespace dovrel {

PurchaseProductModel::PurchaseProductModel(QObject* parent) : SlicedProductsModel(parent) {
    setBarcodeInAnyCase(true);
}

void PurchaseProductModel::setProducts(BranchProducts products, const QString& query,
                                       const StoreMoney& money) {
    // Set before the search, so that rows it announces are already written in the new currency.
    money_ = money;
    search(std::move(products), query);
    // The store's currency may have changed while the rows stayed.
    if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {CostRole});
}

// Takes a place in the catalog, not a row of the view.
bool PurchaseProductModel::keeps(qsizetype catalogIndex) const {
    return products().stored(catalogIndex).isActive;
}

QVariant PurchaseProductModel::data(const QModelIndex& index, int role) const {
    // The row is checked before it is translated, as catalogIndex is meant for rows the model has.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const qsizetype i = catalogIndex(index.row());
    const Product& p = products().stored(i);
    switch (role) {
        case Qt::DisplayRole: return p.nameAr;
        case SubtitleRole:
            return p.barcode + QStringLiteral(" • رصيد ") + QString::number(products().stockAt(i));
        case CostRole: return money_.format(p.cost);
        case ImageRole: return p.imagePath.value_or(QString());
        default: return {};
    }
}

}  // namespace dovrel
