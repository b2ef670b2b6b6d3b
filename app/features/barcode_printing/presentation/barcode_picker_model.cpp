/*
 * Serves the visible products to the picker's list. Selection and copies are not stored here but
 * read from the shared BarcodePrintSelection at each data() call, so the model cannot notice when
 * they change. Whoever changes the selection must call setProducts() again to have the tiles
 * repainted.
 */
#include "features/barcode_printing/presentation/barcode_picker_model.h"

#include "core/theme/app_colors.h"
#include "features/barcode_printing/domain/label_sheet_layout.h"

namespace dovrel {

BarcodePickerModel::BarcodePickerModel(BarcodePrintSelection& selection, QObject* parent)
    : QAbstractListModel(parent), selection_(selection) {}

void BarcodePickerModel::setProducts(QList<Product> visible) {
    if (visible == products_) {
        // The same products may still have a new selection or new copies, so all rows are
        // announced as changed. An empty list has no first or last index to announce.
        if (!products_.isEmpty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    products_ = std::move(visible);
    endResetModel();
}

const Product* BarcodePickerModel::productAt(int row) const {
    // Points into products_, so it is only good until the next setProducts(); copy the id before
    // changing the selection.
    return row >= 0 && row < products_.size() ? &products_[row] : nullptr;
}

int BarcodePickerModel::rowCount(const QModelIndex& parent) const {
    // A list has no children, so a valid parent gets 0 rows.
    return parent.isValid() ? 0 : static_cast<int>(products_.size());
}

QVariant BarcodePickerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= products_.size()) return {};
    const Product& p = products_[index.row()];
    const bool selected = selection_.isSelected(p.id);
    switch (role) {
    case Qt::DisplayRole:
        return p.nameAr;
    case SubtitleRole:
        return LabelSheetLayout::resolveBarcode(p) + QStringLiteral(" • ") + p.sku;
    case Qt::ToolTipRole:
        // The tile may cut either line.
        return p.nameAr + QLatin1Char('\n') + LabelSheetLayout::resolveBarcode(p) +
               QStringLiteral(" • ") + p.sku;
    case ImageRole:
        // The delegate takes the empty string as no picture.
        return p.imagePath.value_or(QString());
    case CopiesRole:
        return selection_.copiesOf(p.id);
    case Qt::CheckStateRole:
        return selected ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        return selected ? QVariant(AppColors::orangeSurface()) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags BarcodePickerModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // A selected product's copies are typed in place.
    const Product* p = productAt(index.row());
    // A missing product counts as not selected and is never editable.
    return p && selection_.isSelected(p->id) ? Qt::ItemIsEnabled | Qt::ItemIsEditable
                                              : Qt::ItemIsEnabled;
}

}  // namespace dovrel
