/*
 * Draws a badge cell in two passes: the style paints the item without its text, then the text goes
 * on top as a coloured pill.
 */
#include "shared/widgets/badge_column_delegate.h"

#include "shared/widgets/table_cell_painter.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace dovrel {

BadgeColumnDelegate::BadgeColumnDelegate(int column, QObject* parent)
    : QStyledItemDelegate(parent), column_(column) {}

void BadgeColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // The model decides cell by cell: a cell of the badge column without a tone is painted as a
    // plain item.
    const QVariant tone = index.data(ToneRole);
    if (index.column() != column_ || !tone.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    // The text is saved before it is cleared, because the style would otherwise print it beneath
    // the pill.
    const QString text = item.text;
    item.text.clear();
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    TableCellPainter::paintBadge(*painter, option.rect,
                                 {text, static_cast<AppBadgeTone>(tone.toInt())}, option.direction);
}

QSize BadgeColumnDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.column() == column_) {
        // The plain hint does not allow for the pill, so the larger width wins: a hint of 60
        // against a pill of 50 gives max(60, 66) = 66.
        size.setWidth(std::max(size.width(),
                               TableCellPainter::pillWidth(index.data().toString()) + 16));
    }
    return size;
}

}  // namespace dovrel
