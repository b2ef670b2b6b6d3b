#pragma once

#include "shared/widgets/row_actions_delegate.h"

namespace dovrel {

// A table delegate that paints cells as plain items and one icon button, always enabled, in
// its actions column.
class SingleActionDelegate final : public RowActionsDelegate {
public:
    SingleActionDelegate(int actionsColumn, QString icon, QString tooltip,
                         QObject* parent = nullptr);

    bool actionEnabled(const QModelIndex&, int) const override { return true; }
    QString actionTooltip(const QModelIndex&, int) const override { return tooltip_; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int actionsColumn_;
    QString icon_;
    QString tooltip_;
};

}  // namespace dovrel
