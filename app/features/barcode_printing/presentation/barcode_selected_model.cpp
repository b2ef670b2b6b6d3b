#include "features/barcode_printing/presentation/barcode_selected_model.h"

#include <algorithm>

namespace dovrel {

BarcodeSelectedModel::BarcodeSelectedModel(std::function<QString(double)> formatPrice,
                                           QObject* parent)
    : QAbstractListModel(parent), formatPrice_(std::move(formatPrice)) {}

void BarcodeSelectedModel::setItems(QList<BarcodePrintItem> items) {
    // The same products in the same order change in place, so that a copies field being typed
    // into stays open.
    const bool sameRows = std::equal(items.cbegin(), items.cend(), items_.cbegin(), items_.cend(),
                                     [](const BarcodePrintItem& a, const BarcodePrintItem& b) {
                                         return a.product.id == b.product.id;
                                     });
    if (sameRows) {
        items_ = std::move(items);
        if (!items_.isEmpty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

int BarcodeSelectedModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant BarcodeSelectedModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= items_.size()) return {};
    const BarcodePrintItem& item = items_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return item.product.nameAr;
    case BarcodeRole:
        return item.barcode;
    case Qt::ToolTipRole:
        // The tile may cut the name or the code.
        return item.product.nameAr + QLatin1Char('\n') + item.barcode;
    case PriceRole:
        return formatPrice_(item.product.price);
    case CopiesRole:
    case Qt::EditRole:
        return std::max(1, item.copies);
    default:
        return {};
    }
}

Qt::ItemFlags BarcodeSelectedModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // The copies are typed in place on every tile.
    return Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

}  // namespace dovrel
