#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

// A product chip of the strip: name with an add mark, the barcode, and the available quantity
// in a pill.
class TransferProductDelegate final : public QStyledItemDelegate {
public:
    static constexpr int kWidth = 210;
    static constexpr int kHeight = 96;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace dovrel
