#pragma once

#include "shared/widgets/product_thumbnail_cache.h"

#include <QStyledItemDelegate>

namespace dovrel {

// A picker tile: a check box, the product's picture (else the store logo, else a placeholder),
// the name over the printed barcode and SKU, and a copies stepper (minus, the number, plus)
// that works only while the product is selected. A click on the stepper changes the copies;
// anywhere else on the tile it toggles the product, once per click. The number is typed into
// a small field whose every edit gives its number at once (1 when it reads as none).
class BarcodePickerDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kTileHeight = 64;
    static constexpr int kImage = 42;

    using QStyledItemDelegate::QStyledItemDelegate;

    void setFallbackImage(const QString& path) { fallback_ = path; }

    // Where each part stands in a tile laid out in `tile`.
    static QRect checkRect(const QRect& tile, Qt::LayoutDirection direction);
    static QRect imageRect(const QRect& tile, Qt::LayoutDirection direction);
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

Q_SIGNALS:
    void toggled(int row);
    void copiesChanged(int row, int copies);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QString fallback_;
    ProductThumbnailCache thumbnails_;
};

}  // namespace dovrel
