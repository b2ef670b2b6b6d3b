/*
 * Keeps the whole product list and shows the view only the positions the search index returns for
 * the query.
 */
#include "shared/widgets/product_picker_model.h"

#include <cmath>

namespace dovrel {

// The index is built from the moved-in list and the rows from the index, so the order of the
// member declarations matters.
ProductPickerModel::ProductPickerModel(QList<Product> products, QObject* parent)
    : QAbstractListModel(parent),
      products_(std::move(products)),
      index_(products_),
      rows_(index_.matches(QString())) {}

void ProductPickerModel::setQuery(const QString& query) {
    // No reset for the same text, so the view keeps its place and current row.
    if (query == query_) return;
    beginResetModel();
    query_ = query;
    rows_ = index_.matches(query_);
    endResetModel();
}

const Product& ProductPickerModel::productAt(int row) const {
    // With rows_ holding 2 and 5, row 1 is the product at 5; the row must be in range.
    return products_.at(rows_.at(row));
}

int ProductPickerModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ProductPickerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const Product& p = productAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return p.nameAr;
        case SubtitleRole:
            return p.barcode + QStringLiteral(" • ") + p.sku;
        case PriceTextRole:
            return priceText(p.price);
        default:
            return {};
    }
}

QString ProductPickerModel::priceText(double price) {
    // Half away from zero; "+ 0.0" turns a rounded -0 into 0.
    return QString::number(std::round(price) + 0.0, 'f', 0);
}

}  // namespace dovrel
