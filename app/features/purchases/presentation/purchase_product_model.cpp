#include "features/purchases/presentation/purchase_product_model.h"

#include "features/purchases/domain/purchase_draft.h"
#include "features/settings/application/store_money.h"

namespace dovrel {

void PurchaseProductModel::setProducts(QList<Product> products, const QString& search,
                                       const StoreMoney& money) {
    beginResetModel();
    products_ = std::move(products);
    rows_.clear();
    costs_.clear();
    const QString lowered = search.trimmed().toLower();
    for (qsizetype i = 0; i < products_.size(); ++i) {
        if (!PurchaseDraft::isListed(products_[i], lowered)) continue;
        rows_.append(i);
        costs_.append(money.format(products_[i].cost));
    }
    endResetModel();
}

int PurchaseProductModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PurchaseProductModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const Product& p = productAt(index.row());
    switch (role) {
        case Qt::DisplayRole: return p.nameAr;
        case SubtitleRole: return p.barcode + QStringLiteral(" • رصيد ") + QString::number(p.stock);
        case CostRole: return costs_.at(index.row());
        case ImageRole: return p.imagePath.value_or(QString());
        default: return {};
    }
}

}  // namespace dovrel
