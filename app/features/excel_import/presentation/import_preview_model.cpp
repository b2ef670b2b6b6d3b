/*
 * Presents the import rows to the preview table as read-only text and colours. The dialog hands
 * over a list through setRows(); the view then asks for counts, titles and cells, which are worked
 * out on request from the stored rows. The order of Column ties the cells, the header titles and
 * the dialog's column widths together.
 */
#include "features/excel_import/presentation/import_preview_model.h"

#include "core/theme/app_colors.h"

#include <cmath>

namespace dovrel {

namespace {

// columnCount_ comes last so that its value is the number of columns, here 10.
enum Column {
    numberColumn, nameColumn, categoryColumn, purchaseColumn, saleColumn, barcodeColumn,
    unitColumn, quantityColumn, activeColumn, statusColumn, columnCount_
};

// Halves round away from zero: 12.5 gives "13". The 'f' format keeps large prices out of exponent
// form.
QString whole(double value) { return QString::number(std::round(value), 'f', 0); }

}  // namespace

// Compares address and size, not contents. rows_ shares its data with the list it was copied from,
// so that memory stays in use, and a change to the other list moves that one to a new address.
void ImportPreviewModel::setRows(const QList<ImportPreviewRow>& rows) {
    // The same list again (a state change elsewhere) keeps the view where it is.
    if (rows.constData() == rows_.constData() && rows.size() == rows_.size()) return;
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

QString ImportPreviewModel::statusText(const ImportPreviewRow& row) {
    return row.isValid() ? QStringLiteral("جاهز") : row.errors.join(QStringLiteral(" - "));
}

// Roles not handled here give an empty value, which leaves the view to its defaults.
QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const ImportPreviewRow& r = rows_[index.row()];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case numberColumn: return QString::number(r.rowNumber);
        case nameColumn: return r.name;
        case categoryColumn: return r.category;
        case purchaseColumn: return whole(r.purchasePrice);
        case saleColumn: return whole(r.salePrice);
        case barcodeColumn: return r.barcode;
        case unitColumn: return r.unit;
        case quantityColumn: return QString::number(r.quantity);
        case activeColumn: return r.active ? QStringLiteral("نعم") : QStringLiteral("لا");
        case statusColumn: return statusText(r);
        default: return {};
        }
    }
    if (role == Qt::BackgroundRole) {
        // Tints the whole row, as the column plays no part here.
        return AppColors::withAlpha(r.isValid() ? AppColors::green() : AppColors::errorRed(), 0.07);
    }
    if (role == Qt::ForegroundRole) {
        if (index.column() == activeColumn) return r.active ? AppColors::green() : AppColors::muted();
        if (index.column() == statusColumn) return r.isValid() ? AppColors::green() : AppColors::errorRed();
    }
    return {};
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Must keep the order of Column, one title per column.
    static const QStringList titles{
        QStringLiteral("#"),         QStringLiteral("اسم المنتج"), QStringLiteral("التصنيف"),
        QStringLiteral("سعر الشراء"), QStringLiteral("سعر البيع"),  QStringLiteral("الباركود"),
        QStringLiteral("الوحدة"),    QStringLiteral("الكمية"),     QStringLiteral("فعال للبيع"),
        QStringLiteral("الحالة")};
    return section < titles.size() ? QVariant(titles[section]) : QVariant();
}

}  // namespace dovrel
