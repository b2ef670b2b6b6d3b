#include "features/barcode_printing/presentation/barcode_selected_model.h"

#include "core/theme/app_colors.h"

#include <algorithm>

namespace dovrel {

BarcodeSelectedModel::BarcodeSelectedModel(std::function<QString(double)> formatPrice,
                                           QObject* parent)
    : QAbstractTableModel(parent), formatPrice_(std::move(formatPrice)) {}

void BarcodeSelectedModel::setItems(QList<BarcodePrintItem> items) {
    // The same products in the same order change in place, so that a copies field being typed
    // into stays open.
    const bool sameRows = std::equal(items.cbegin(), items.cend(), items_.cbegin(), items_.cend(),
                                     [](const BarcodePrintItem& a, const BarcodePrintItem& b) {
                                         return a.product.id == b.product.id;
                                     });
    if (sameRows) {
        items_ = std::move(items);
        if (!items_.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount_ - 1));
        return;
    }
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

int BarcodeSelectedModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int BarcodeSelectedModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

QVariant BarcodeSelectedModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= items_.size()) return {};
    const BarcodePrintItem& item = items_[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case nameColumn: return item.product.nameAr;
        case barcodeColumn: return item.barcode;
        case priceColumn: return formatPrice_(item.product.price);
        case copiesColumn: return item.copies;
        case removeColumn: return role == Qt::DisplayRole ? QStringLiteral("إزالة") : QVariant();
        default: return {};
        }
    }
    if (role == Qt::ToolTipRole && index.column() == removeColumn) return QStringLiteral("إزالة");
    if (role == Qt::ForegroundRole && index.column() == removeColumn) return AppColors::errorRed();
    if (role == Qt::TextAlignmentRole && index.column() != nameColumn) {
        return int(Qt::AlignCenter);
    }
    return {};
}

QVariant BarcodeSelectedModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case nameColumn: return QStringLiteral("المنتج");
    case barcodeColumn: return QStringLiteral("الباركود");
    case priceColumn: return QStringLiteral("السعر");
    case copiesColumn: return QStringLiteral("النسخ");
    default: return QString();
    }
}

bool BarcodeSelectedModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != copiesColumn) return false;
    bool ok = false;
    const int copies = value.toInt(&ok);
    Q_EMIT copiesEdited(items_[index.row()].product.id, ok ? copies : 1);
    return true;
}

Qt::ItemFlags BarcodeSelectedModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (index.column() == copiesColumn) f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace dovrel
