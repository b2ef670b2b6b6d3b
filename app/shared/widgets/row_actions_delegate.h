#pragma once

#include <QList>
#include <QStyledItemDelegate>

class QTableView;

namespace dovrel {

// A table delegate whose last column holds a row of icon buttons (painted with
// TableCellPainter): a click on an enabled icon reports the row and the icon's position, and
// hovering shows its tooltip.
class RowActionsDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    RowActionsDelegate(int actionsColumn, int actionCount, QObject* parent);

    int actionsColumn() const { return actionsColumn_; }
    int actionCount() const { return actionCount_; }

    virtual bool actionEnabled(const QModelIndex& index, int action) const = 0;
    virtual QString actionTooltip(const QModelIndex& index, int action) const = 0;

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The look every list table shares: fixed rows of the delegate's height, no grid, no
    // selection, per-pixel scrolling and the given column widths (the last one stretches).
    static void setUpTable(QTableView* table, RowActionsDelegate* delegate,
                           const QList<int>& columnWidths);

Q_SIGNALS:
    void actionTriggered(int row, int action);

private:
    int actionsColumn_;
    int actionCount_;
};

}  // namespace dovrel
