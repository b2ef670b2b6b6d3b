#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

// A saved purchase as a small card: number and total, then supplier and date.
class RecentPurchaseDelegate final : public QStyledItemDelegate {
public:
    static constexpr int kCardHeight = 72;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace dovrel
