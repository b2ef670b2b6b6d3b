/*
 * Handles clicks and tooltips for the action icons in one column of a table, and prepares a table
 * to use such a delegate. Clicks and tooltips both ask TableCellPainter::actionAt which action
 * lies under the mouse, passing the same cell, count and direction, so they agree on where each
 * icon is. Subclasses decide through actionEnabled and actionTooltip what an action may do and
 * say.
 */
#include "shared/widgets/row_actions_delegate.h"

#include "shared/widgets/table_cell_painter.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QToolTip>

namespace dovrel {

RowActionsDelegate::RowActionsDelegate(int actionsColumn, int actionCount, QObject* parent)
    : QStyledItemDelegate(parent), actionsColumn_(actionsColumn), actionCount_(actionCount) {}

bool RowActionsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    // Other columns and events keep the standard behaviour.
    if (index.column() != actionsColumn_ || event->type() != QEvent::MouseButtonRelease) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const auto at = TableCellPainter::actionAt(option.rect, mouse->position().toPoint(),
                                               actionCount_, option.direction);
    if (!at) return false;
    // A disabled action emits nothing, yet the click still counts as handled. The row is that of
    // the model the view shows, so behind a proxy it is the proxy's row.
    if (actionEnabled(index, *at)) Q_EMIT actionTriggered(index.row(), *at);
    return true;
}

bool RowActionsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (index.column() == actionsColumn_ && event->type() == QEvent::ToolTip) {
        if (const auto at = TableCellPainter::actionAt(option.rect, event->pos(), actionCount_,
                                                       option.direction)) {
            // Shown without asking actionEnabled, so a disabled action has its tooltip too.
            QToolTip::showText(event->globalPos(), actionTooltip(index, *at), view->viewport());
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// Call it after the table has its model: resizeSection ignores columns the header doesn't have
// yet. The table doesn't take ownership of the delegate, which must outlive its use here.
void RowActionsDelegate::setUpTable(QTableView* table, RowActionsDelegate* delegate,
                                    const QList<int>& columnWidths) {
    table->setItemDelegate(delegate);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Asks for the height with an empty option and index, so a subclass's sizeHint must cope with
    // both.
    table->verticalHeader()->setDefaultSectionSize(delegate->sizeHint({}, {}).height());
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setMouseTracking(true);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setFrameShape(QFrame::NoFrame);
    QHeaderView* header = table->horizontalHeader();
    header->setMinimumHeight(44);
    header->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < columnWidths.size(); ++c) header->resizeSection(c, columnWidths[c]);
    // The last column fills the remaining width, overriding the width given for it.
    header->setStretchLastSection(true);
}

}  // namespace dovrel
