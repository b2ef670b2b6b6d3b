#pragma once

#include "shared/widgets/product_thumbnail_cache.h"

#include <QStyledItemDelegate>

namespace dovrel {

// A product tile: its picture (else the store logo, else a placeholder), the name over the
// barcode and stock, the cost and an add mark at the end, whose tooltip is "إضافة".
class PurchaseProductDelegate final : public QStyledItemDelegate {
public:
    static constexpr int kRowHeight = 64;

    using QStyledItemDelegate::QStyledItemDelegate;

    void setFallbackImage(const QString& path) { fallback_ = path; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The add mark's tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where the add mark stands in a tile laid out in `rect`.
    static QRect addMarkRect(const QRect& rect, Qt::LayoutDirection direction);

private:
    QString fallback_;
    ProductThumbnailCache thumbnails_;
};

}  // namespace dovrel
