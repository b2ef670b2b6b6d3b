#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

// A tile of the label basket: the Arabic name with a remove button at its end, the printed
// barcode, the price, and a copies stepper (minus, the number, plus) that always works. A click
// on the remove button or on the stepper acts once; the number is typed into a small field whose
// every edit gives its number at once (1 when it reads as none).
class BarcodeBasketDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kTileHeight = 84;

    using QStyledItemDelegate::QStyledItemDelegate;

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
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

Q_SIGNALS:
    void removeRequested(int row);
    void copiesChanged(int row, int copies);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace dovrel
