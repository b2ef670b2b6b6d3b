#include "features/inventory_transfers/presentation/transfer_product_model.h"

#include "features/inventory_transfers/domain/transfer_rules.h"

namespace dovrel {

int TransferProductModel::setProducts(const QList<Product>& products,
                                      const std::function<int(const Product&)>& available,
                                      const QString& search) {
    beginResetModel();
    products_.clear();
    available_.clear();
    const QString lowered = search.trimmed().toLower();
    int held = 0;
    for (const Product& p : products) {
        const int quantity = available(p);
        if (quantity <= 0) continue;
        ++held;
        if (!TransferRules::isOffered(p, quantity, lowered)) continue;
        products_.append(p);
        available_.append(quantity);
    }
    endResetModel();
    return held;
}

int TransferProductModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(products_.size());
}

QVariant TransferProductModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= products_.size()) return {};
    const Product& p = products_.at(index.row());
    switch (role) {
        case Qt::DisplayRole: return p.nameAr;
        case BarcodeRole: return p.barcode;
        case AvailableRole:
            return QStringLiteral("المتاح: ") + QString::number(available_.at(index.row()));
        case Qt::ToolTipRole: return QStringLiteral("إضافة");
        default: return {};
    }
}

}  // namespace dovrel
