#pragma once

#include "features/barcode_printing/domain/barcode_print_item.h"

#include <QAbstractListModel>
#include <QList>

#include <functional>

namespace dovrel {

// The labels to print, one row a print item in print order: the Arabic name, the printed
// barcode, the price in the store currency and the copies. The copies are typed in place.
class BarcodeSelectedModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        BarcodeRole = Qt::UserRole + 1,  // the printed barcode value
        PriceRole,                       // the price as money text
        CopiesRole,                      // the copies, 1 or more
    };

    BarcodeSelectedModel(std::function<QString(double)> formatPrice, QObject* parent = nullptr);

    void setItems(QList<BarcodePrintItem> items);
    const BarcodePrintItem& itemAt(int row) const { return items_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::function<QString(double)> formatPrice_;
    QList<BarcodePrintItem> items_;
};

}  // namespace dovrel
