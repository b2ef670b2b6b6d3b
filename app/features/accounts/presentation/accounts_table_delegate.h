#pragma once

#include "shared/widgets/row_actions_delegate.h"

namespace dovrel {

// Paints an account row (code pill, name over its parent or type, type badge, balance in orange
// or red below zero, the edit button); the selected row is tinted.
class AccountsTableDelegate final : public RowActionsDelegate {
public:
    explicit AccountsTableDelegate(QObject* parent = nullptr);

    bool actionEnabled(const QModelIndex&, int) const override { return true; }
    QString actionTooltip(const QModelIndex&, int) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace dovrel
