#pragma once

#include "features/barcode_printing/domain/barcode_print_selection.h"

#include <QAbstractListModel>
#include <QList>

namespace dovrel {

// The products that match the search, each checkable; checking one selects it. Shows the
// product's Arabic name, its printed barcode and SKU, and its copies while selected.
class BarcodePickerModel final : public QAbstractListModel {
    Q_OBJECT

public:
    BarcodePickerModel(BarcodePrintSelection& selection, QObject* parent = nullptr);

    void setProducts(QList<Product> visible);
    // The selection changed outside the model.
    void refreshChecks();
    const Product& productAt(int row) const { return products_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    void toggled(const QString& productId, bool on);

private:
    BarcodePrintSelection& selection_;
    QList<Product> products_;
};

}  // namespace dovrel
