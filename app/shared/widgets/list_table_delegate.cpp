/*
 * Paints the cells of a list table by two paths: the actions column becomes icon buttons built
 * from actionOf() and actionEnabled(), while other cells go to the subclass's paintCell() first
 * and fall back to the index's display text. The row height is measured from the same two fonts
 * that paintNameOverNote() stacks, so a change of font moves both together.
 */
#include "shared/widgets/list_table_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

#include <QPainter>

#include <algorithm>

namespace dovrel {

namespace {

using Cell = TableCellPainter;

constexpr Qt::Alignment leading = Qt::AlignLeading | Qt::AlignVCenter;

QFont cellFont() { return AppTypography::bodyMedium().withWeight(QFont::DemiBold).font; }
QFont noteFont() { return AppTypography::labelSmall().withWeight(QFont::Bold).font; }

}  // namespace

ListTableDelegate::ListTableDelegate(int actionsColumn, int actionCount, QObject* parent)
    : RowActionsDelegate(actionsColumn, actionCount, parent) {}

QFont ListTableDelegate::nameFont() {
    return AppTypography::bodyMedium().withWeight(QFont::ExtraBold).font;
}

QSize ListTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    const int twoLines = QFontMetrics(nameFont()).height() + QFontMetrics(noteFont()).height();
    // Line heights of 20 and 16 give 48, so the floor of 56 holds; 26 and 22 give 60.
    return {0, std::max(56, twoLines + 12)};
}

void ListTableDelegate::paintNameOverNote(QPainter& painter, const QRect& inner,
                                          const QString& name, const QString& note,
                                          const QColor& noteColor) {
    const int nameHeight = QFontMetrics(nameFont()).height();
    const int noteHeight = QFontMetrics(noteFont()).height();
    // Starts half the pair's height above the middle: with the centre at 28 and heights 20 and 16,
    // the name begins at 10 and the note at 30.
    const int top = inner.center().y() - (nameHeight + noteHeight) / 2;
    Cell::paintLine(painter, QRect(inner.left(), top, inner.width(), nameHeight), nameFont(),
                    AppColors::ink(), name, leading);
    Cell::paintLine(painter, QRect(inner.left(), top + nameHeight, inner.width(), noteHeight),
                    noteFont(), noteColor, note, leading);
}

void ListTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // The view hands over its own painter, so the direction set here must not outlast this cell.
    painter->save();
    painter->setLayoutDirection(option.direction);
    const QRect cell = option.rect;
    // QRect::bottom() is the last pixel row inside the cell, so the rule does not spill into the
    // next row.
    painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), AppColors::lightLine());
    const QRect inner = cell.adjusted(Cell::padding, 0, -Cell::padding, 0);
    if (index.column() == actionsColumn()) {
        QList<Cell::Action> actions;
        for (int i = 0; i < actionCount(); ++i) {
            Cell::Action action = actionOf(index, i);
            // Replaces whatever enabled state actionOf() returned.
            action.enabled = actionEnabled(index, i);
            actions.append(action);
        }
        Cell::paintActions(*painter, cell, actions, option.direction);
    } else if (!paintCell(*painter, option, index, inner)) {
        Cell::paintLine(*painter, inner, cellFont(), AppColors::ink(), index.data().toString(),
                        leading);
    }
    painter->restore();
}

}  // namespace dovrel
