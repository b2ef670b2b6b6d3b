#pragma once

#include "shared/models/product.h"
#include "shared/widgets/product_search_index.h"

#include <QAbstractListModel>
#include <QList>

namespace dovrel {

// The products of the picker that match its query, in list order.
class ProductPickerModel : public QAbstractListModel {
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, PriceTextRole };

    explicit ProductPickerModel(QList<Product> products, QObject* parent = nullptr);

    void setQuery(const QString& query);
    QString query() const { return query_; }
    const Product& productAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The price to the nearest whole number, no currency.
    static QString priceText(double price);

private:
    QList<Product> products_;
    ProductSearchIndex index_;
    QList<int> rows_;
    QString query_;
};

}  // namespace dovrel
