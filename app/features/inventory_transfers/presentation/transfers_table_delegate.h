#pragma once

#include "shared/widgets/row_actions_delegate.h"

namespace dovrel {

// The saved transfers' rows: the number in bold over its item count in plain type, the notes on
// one line cut with an ellipsis, and the labelled button "تفاصيل" in the last column.
class TransfersTableDelegate final : public RowActionsDelegate {
public:
    explicit TransfersTableDelegate(QObject* parent = nullptr);

    static QString detailsText();
    // Where the details button stands in a cell of the last column, and the width that cell
    // needs for it.
    static QRect detailsRect(const QRect& cell, Qt::LayoutDirection direction);
    static int actionsWidth();

    bool actionEnabled(const QModelIndex&, int) const override { return true; }
    QString actionTooltip(const QModelIndex&, int) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace dovrel
