#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

// Paints one audit entry as a card: the action badge, the description over the entity label
// and module, the actor, and the time at the end of the row.
class AuditLogCardDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace dovrel
