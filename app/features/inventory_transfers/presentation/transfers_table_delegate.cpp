/*
 * Draws the cells of the saved transfers table and turns a click on the details button into a
 * signal. Painting and hit testing both take the button's place from detailsRect, so the drawn
 * button and the clickable area stay the same as long as neither computes its own rectangle. The
 * number cell is painted here from two model roles, while the notes and the remaining data columns
 * are handed to RowActionsDelegate.
 */
#include "features/inventory_transfers/presentation/transfers_table_delegate.h"

#include "core/theme/app_colors.h"
#include "features/inventory_transfers/presentation/transfers_table_model.h"
#include "shared/widgets/table_cell_painter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace dovrel {

namespace {

QString detailsIcon() { return QStringLiteral("visibility"); }

}  // namespace

TransfersTableDelegate::TransfersTableDelegate(QObject* parent)
    : RowActionsDelegate(TransfersTableModel::ActionsColumn, 1, parent) {}

QString TransfersTableDelegate::detailsText() { return QStringLiteral("تفاصيل"); }

QRect TransfersTableDelegate::detailsRect(const QRect& cell, Qt::LayoutDirection direction) {
    const QSize size = TableCellPainter::tonalButtonSize(detailsText(), detailsIcon());
    // The 1 makes up for center() rounding down: in a cell 44 high starting at 0 the centre is 21,
    // so a button 28 high starts at 21 - 14 + 1 = 8 and leaves 8 pixels both above and below.
    const QRect logical(cell.left() + TableCellPainter::padding,
                        cell.center().y() - size.height() / 2 + 1, size.width(), size.height());
    // Mirrors the rectangle inside the cell for right-to-left layouts. With a cell spanning 0 to
    // 199, a padding of 10 and a button 80 wide, it spans 10 to 89 left to right and 110 to 189
    // right to left.
    return QStyle::visualRect(direction, cell, logical);
}

int TransfersTableDelegate::actionsWidth() {
    return TableCellPainter::tonalButtonSize(detailsText(), detailsIcon()).width() +
           2 * TableCellPainter::padding;
}

QString TransfersTableDelegate::actionTooltip(const QModelIndex&, int) const {
    return detailsText();
}

bool TransfersTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem& option,
                                         const QModelIndex& index) {
    if (index.column() != TransfersTableModel::ActionsColumn) {
        return RowActionsDelegate::editorEvent(event, model, option, index);
    }
    // Presses, moves and double clicks in this column end here unhandled. The cast below depends
    // on this check, because a release event is a QMouseEvent.
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton ||
        !detailsRect(option.rect, option.direction).contains(mouse->position().toPoint())) {
        return false;
    }
    Q_EMIT actionTriggered(index.row(), 0);
    return true;
}

// Calls QStyledItemDelegate directly, passing over RowActionsDelegate. That shows the model's
// ToolTipRole text, which is empty for the actions column and filled for the data columns.
bool TransfersTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                       const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    // The button says what it does; no tooltip repeats it.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QSize TransfersTableDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const QSize base = RowActionsDelegate::sizeHint(option, index);
    // The 12 matches the 6 pixels that paint trims above and below the number cell. A base height
    // of 25 gives 37 and is raised to 44; a base of 40 gives 52.
    return {base.width(), std::max(44, base.height() + 12)};
}

void TransfersTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    painter->save();
    // bottom() is the last pixel row inside the rectangle, so the separator stays within this cell
    // and does not run into the next row.
    painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1),
                      AppColors::lightLine());
    painter->setLayoutDirection(option.direction);
    switch (index.column()) {
        case TransfersTableModel::ActionsColumn:
            TableCellPainter::paintTonalButton(*painter, detailsRect(option.rect, option.direction),
                                               detailsText(), detailsIcon(),
                                               AppColors::darkOrange(), option.direction);
            break;
        case TransfersTableModel::NumberColumn: {
            const QRect area = option.rect.adjusted(TableCellPainter::padding, 6,
                                                    -TableCellPainter::padding, -6);
            QFont bold = option.font;
            bold.setBold(true);
            const int lineHeight = QFontMetrics(bold).height();
            // Centres the two lines as one block: an area 32 high with lines of 15 starts them 1
            // pixel below its top.
            const int top = area.top() + (area.height() - 2 * lineHeight) / 2;
            const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
            TableCellPainter::paintLine(*painter, QRect(area.left(), top, area.width(), lineHeight),
                                        bold, AppColors::ink(), index.data().toString(), start);
            QFont plain = option.font;
            plain.setBold(false);
            TableCellPainter::paintLine(
                *painter, QRect(area.left(), top + lineHeight, area.width(), lineHeight), plain,
                AppColors::muted(), index.data(TransfersTableModel::ItemCountRole).toString(), start);
            break;
        }
        case TransfersTableModel::NotesColumn: {
            QStyleOptionViewItem oneLine(option);
            oneLine.features &= ~QStyleOptionViewItem::WrapText;
            oneLine.textElideMode = Qt::ElideRight;
            // The painter goes back to the state it came in before the base class draws. The early
            // return then skips the restore at the end, since save and restore must pair up; the
            // default case does the same.
            painter->restore();
            RowActionsDelegate::paint(painter, oneLine, index);
            return;
        }
        default:
            painter->restore();
            RowActionsDelegate::paint(painter, option, index);
            return;
    }
    painter->restore();
}

}  // namespace dovrel
