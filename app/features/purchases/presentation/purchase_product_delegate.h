#pragma once

#include "shared/widgets/product_thumbnail_cache.h"

#include <QStyledItemDelegate>

namespace dovrel {

// A product tile: its picture (else the store logo, else a placeholder), the name over the
// barcode and stock, the cost and an add mark at the end.
class PurchaseProductDelegate final : public QStyledItemDelegate {
public:
    static constexpr int kRowHeight = 64;

    using QStyledItemDelegate::QStyledItemDelegate;

    void setFallbackImage(const QString& path) { fallback_ = path; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QString fallback_;
    ProductThumbnailCache thumbnails_;
};

}  // namespace dovrel
