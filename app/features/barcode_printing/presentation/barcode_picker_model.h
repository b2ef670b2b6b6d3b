#pragma once

#include "features/barcode_printing/domain/barcode_print_selection.h"

#include <QAbstractListModel>
#include <QList>

namespace dovrel {

// The products that match the search, each with a check box that shows whether it is selected.
// The box is not edited through the view: a click anywhere on the tile, the box included,
// reaches the screen once through the tile's delegate, so a product is never toggled twice by
// one click. Shows the product's Arabic name, its picture, its printed barcode and SKU, and
// its copies.
class BarcodePickerModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        SubtitleRole = Qt::UserRole + 1,  // the printed barcode, " • " and the SKU
        ImageRole,                        // the product's picture path, "" without one
        CopiesRole,                       // the product's copies, 1 when it has none
    };

    BarcodePickerModel(BarcodePrintSelection& selection, QObject* parent = nullptr);

    // Resets the model only when the visible products differ, so that a click being handled
    // keeps its index and the list keeps its scroll; else only the checks are repainted.
    void setProducts(QList<Product> visible);
    // None for a row the model does not hold.
    const Product* productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    BarcodePrintSelection& selection_;
    QList<Product> products_;
};

}  // namespace dovrel
