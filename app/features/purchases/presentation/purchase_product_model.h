#pragma once

#include "shared/models/product.h"

#include <QAbstractListModel>
#include <QList>

namespace dovrel {

class StoreMoney;

// The active catalog products that match the search, in catalog order, each with the selected
// branch's stock. DisplayRole is the Arabic name.
class PurchaseProductModel final : public QAbstractListModel {
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, CostRole, ImageRole };

    using QAbstractListModel::QAbstractListModel;

    void setProducts(QList<Product> products, const QString& search, const StoreMoney& money);
    const Product& productAt(int row) const { return products_.at(rows_.at(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<Product> products_;
    QList<qsizetype> rows_;
    QList<QString> costs_;
};

}  // namespace dovrel
