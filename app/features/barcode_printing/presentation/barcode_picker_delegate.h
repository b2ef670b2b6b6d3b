#pragma once

#include "features/barcode_printing/presentation/copies_tile_delegate.h"
#include "shared/widgets/product_thumbnail_cache.h"

namespace dovrel {

// A picker tile: a check box, the product's picture (else the store logo, else a placeholder),
// the name over the printed barcode and SKU, and a copies stepper that works only while the
// product is selected. A click on the stepper changes the copies; anywhere else on the tile it
// toggles the product, once per click.
class BarcodePickerDelegate final : public CopiesTileDelegate {
    Q_OBJECT

public:
    static constexpr int kTileHeight = 64;
    static constexpr int kImage = 42;

    explicit BarcodePickerDelegate(QObject* parent = nullptr);

    void setFallbackImage(const QString& path) { fallback_ = path; }

    // Where each part stands in a tile laid out in `tile`.
    static QRect checkRect(const QRect& tile, Qt::LayoutDirection direction);
    static QRect imageRect(const QRect& tile, Qt::LayoutDirection direction);
    static QRect minusRect(const QRect& tile, Qt::LayoutDirection direction);
    static QRect numberRect(const QRect& tile, Qt::LayoutDirection direction);
    static QRect plusRect(const QRect& tile, Qt::LayoutDirection direction);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

Q_SIGNALS:
    void toggled(int row);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QRect stepperRect(const QRect& tile, Qt::LayoutDirection direction) const override;
    bool stepperEnabled(const QModelIndex& index) const override;

private:
    QString fallback_;
    ProductThumbnailCache thumbnails_;
};

}  // namespace dovrel
