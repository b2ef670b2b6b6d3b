#pragma once

#include "shared/widgets/row_actions_delegate.h"

namespace dovrel {

// The saved transfers' rows: the number in bold over its item count in plain type, the notes on
// one line cut with an ellipsis, and the details button in the last column.
class TransfersTableDelegate final : public RowActionsDelegate {
public:
    explicit TransfersTableDelegate(QObject* parent = nullptr);

    bool actionEnabled(const QModelIndex&, int) const override { return true; }
    QString actionTooltip(const QModelIndex&, int) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace dovrel
