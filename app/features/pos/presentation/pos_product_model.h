#pragma once

#include "features/products/domain/filtered_products.h"
#include "shared/models/product_category.h"

#include <QAbstractListModel>
#include <QList>

namespace dovrel {

// The counter grid's products, as the filtered provider orders them; reset
// whole when the products shown change, repainted when only what they show
// does.
class PosProductModel final : public QAbstractListModel {
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        PriceRole,
        StockRole,
        LowStockRole,
        BarcodeRole,
        MetaRole,
        NewRole,
        NewBadgeRole,
    };

    explicit PosProductModel(QObject* parent) : QAbstractListModel(parent) {}

    void setProducts(FilteredProducts products, QList<ProductCategory> categories, QString currency,
                     QString languageCode);
    void setNewBadgeText(QString text) { newBadge_ = std::move(text); }
    Product productAt(int row) const { return products_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    FilteredProducts products_;
    QList<ProductCategory> categories_;
    QString currency_;
    QString language_;
    QString newBadge_;
};

}  // namespace dovrel
