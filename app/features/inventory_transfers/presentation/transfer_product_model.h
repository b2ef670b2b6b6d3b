#pragma once

#include "shared/models/product.h"

#include <QAbstractListModel>
#include <QList>

#include <functional>

namespace dovrel {

// The products the sending branch holds that match the search, in catalog order, each with
// its available quantity there. DisplayRole is the Arabic name.
class TransferProductModel final : public QAbstractListModel {
public:
    enum Role { BarcodeRole = Qt::UserRole + 1, AvailableRole };

    using QAbstractListModel::QAbstractListModel;

    // Gives how many the branch holds before the search.
    int setProducts(const QList<Product>& products,
                    const std::function<int(const Product&)>& available, const QString& search);
    const Product& productAt(int row) const { return products_.at(row); }
    int availableAt(int row) const { return available_.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<Product> products_;
    QList<int> available_;
};

}  // namespace dovrel
