#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

// One picker row: the Arabic name over "barcode • SKU", the price at the end, and a rule
// between neighbouring rows.
class ProductPickerDelegate : public QStyledItemDelegate {
public:
    static constexpr int kRowHeight = 56;
    static constexpr int kDivider = 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Height of `rows` rows with their dividers.
    static int contentHeight(int rows);
};

}  // namespace dovrel
