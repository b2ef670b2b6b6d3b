#pragma once

#include "features/barcode_printing/domain/barcode_print_item.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

namespace dovrel {

// The labels to print: name, barcode, price, copies (edited in place, 1 or more) and a
// remove column.
class BarcodeSelectedModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { nameColumn, barcodeColumn, priceColumn, copiesColumn, removeColumn, columnCount_ };

    BarcodeSelectedModel(std::function<QString(double)> formatPrice, QObject* parent = nullptr);

    void setItems(QList<BarcodePrintItem> items);
    const BarcodePrintItem& itemAt(int row) const { return items_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    void copiesEdited(const QString& productId, int copies);

private:
    std::function<QString(double)> formatPrice_;
    QList<BarcodePrintItem> items_;
};

}  // namespace dovrel
