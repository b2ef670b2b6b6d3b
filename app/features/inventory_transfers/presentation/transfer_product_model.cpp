/*
 * Narrows the catalog to products in stock and counts them in portions, separately from the
 * search. The count is complete once the position reaches the end of the catalog.
 */
#include "features/inventory_transfers/presentation/transfer_product_model.h"

namespace dovrel {

TransferProductModel::TransferProductModel(QObject* parent) : SlicedProductsModel(parent) {
    setBarcodeInAnyCase(true);
}

bool TransferProductModel::keeps(qsizetype catalogIndex) const {
    return products().stockAt(catalogIndex) > 0;
}

// Resumes where the last call stopped. With 1200 products and a count of 500, three calls cover
// 500, 500 and 200.
void TransferProductModel::doWork(qsizetype count) {
    for (; count > 0 && countedTo_ < products().size(); --count, ++countedTo_) {
        if (products().stockAt(countedTo_) > 0) ++held_;
    }
}

// Both go back together, or the new catalog would be counted from the middle or on top of the old
// total.
void TransferProductModel::productsChanged() {
    countedTo_ = 0;
    held_ = 0;
}

QVariant TransferProductModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Product& p = productAt(index.row());
    switch (role) {
        case Qt::DisplayRole: return p.nameAr;
        case BarcodeRole: return p.barcode;
        case AvailableRole:
            return QStringLiteral("المتاح: ") + QString::number(availableAt(index.row()));
        case Qt::ToolTipRole: return QStringLiteral("إضافة");
        default: return {};
    }
}

}  // namespace dovrel
