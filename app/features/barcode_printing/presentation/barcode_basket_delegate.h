#pragma once

#include "features/barcode_printing/presentation/copies_tile_delegate.h"

namespace dovrel {

// A tile of the label basket: the Arabic name with a remove button at its end, the printed
// barcode, the price, and a copies stepper that always works. A click on the remove button or on
// the stepper acts once.
class BarcodeBasketDelegate final : public CopiesTileDelegate {
    Q_OBJECT

public:
    static constexpr int kTileHeight = 84;

    explicit BarcodeBasketDelegate(QObject* parent = nullptr);

    // Where each part stands in a tile laid out in `tile`.
    static QRect nameRect(const QRect& tile, Qt::LayoutDirection direction);
    static QRect barcodeRect(const QRect& tile, Qt::LayoutDirection direction);
    static QRect priceRect(const QRect& tile, Qt::LayoutDirection direction);
    static QRect removeRect(const QRect& tile, Qt::LayoutDirection direction);
    static QRect minusRect(const QRect& tile, Qt::LayoutDirection direction);
    static QRect numberRect(const QRect& tile, Qt::LayoutDirection direction);
    static QRect plusRect(const QRect& tile, Qt::LayoutDirection direction);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

Q_SIGNALS:
    void removeRequested(int row);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QRect stepperRect(const QRect& tile, Qt::LayoutDirection direction) const override;
};

}  // namespace dovrel
