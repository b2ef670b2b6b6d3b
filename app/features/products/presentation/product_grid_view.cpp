/*
 * Shows the rows under the root index as equal cells, with every position calculated from the row
 * number, the column count, the cell size and the scroll value. cellOf turns a row into a viewport
 * rectangle, while rowsIn and indexAt go the other way, so all three must agree on columns,
 * direction and offset. Painting and selection take their candidate rows from rowsIn and then test
 * each cell. updateGeometries has to run when the row count, cell size or viewport size changes,
 * because it sets the scroll range that verticalOffset reads back.
 */
#include "features/products/presentation/product_grid_view.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace dovrel {

ProductGridView::ProductGridView(QWidget* parent) : QAbstractItemView(parent) {
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
}

void ProductGridView::setGridSize(QSize size) {
    // Refusing an empty size keeps the width and height of cell_ at 1 or more, which the divisions
    // in columns, rowsIn, indexAt and moveCursor rely on.
    if (size == cell_ || size.isEmpty()) return;
    cell_ = size;
    updateGeometries();
    viewport()->update();
}

void ProductGridView::setModel(QAbstractItemModel* model) {
    // Drops the connection to the previous model, which would otherwise go on refreshing this view
    // after the switch.
    disconnect(removed_);
    QAbstractItemView::setModel(model);
    if (!model) return;
    // rowsRemoved arrives once the rows are gone, so rowCount already gives the new total when the
    // scroll range is recalculated.
    removed_ = connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
        updateGeometries();
        viewport()->update();
    });
}

// A viewport narrower than one cell still counts as one column, so the result can be used as a
// divisor.
int ProductGridView::columns() const { return std::max(1, viewport()->width() / cell_.width()); }

int ProductGridView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int ProductGridView::verticalOffset() const { return verticalScrollBar()->value(); }

QRect ProductGridView::cellOf(int row) const {
    const int cols = columns();
    const int column = row % cols;
    const int x = isRightToLeft() ? viewport()->width() - (column + 1) * cell_.width()
                                  : column * cell_.width();
    return QRect(QPoint(x, (row / cols) * cell_.height() - verticalOffset()), cell_);
}

std::pair<int, int> ProductGridView::rowsIn(const QRect& rect) const {
    const int cols = columns();
    const int firstLine = std::max(0, (rect.top() + verticalOffset()) / cell_.height());
    const int lastLine = std::max(0, (rect.bottom() + verticalOffset()) / cell_.height());
    const int count = rowCount();
    return {std::min(count, firstLine * cols), std::min(count, (lastLine + 1) * cols)};
}

QRect ProductGridView::visualRect(const QModelIndex& index) const {
    // An index that is invalid or under another parent gets an empty rectangle, which scrollTo
    // takes as nothing to do.
    if (!index.isValid() || index.parent() != rootIndex()) return {};
    return cellOf(index.row());
}

QModelIndex ProductGridView::indexAt(const QPoint& point) const {
    if (!model() || point.x() < 0 || point.y() < 0 || point.x() >= viewport()->width()) return {};
    // Measures from the edge where lines start; the -1 makes the rightmost pixel 0 in a
    // right-to-left layout.
    const int x = isRightToLeft() ? viewport()->width() - 1 - point.x() : point.x();
    const int column = x / cell_.width();
    // The strip left over after the last whole column belongs to no card: at 500 pixels with 160
    // pixel cells, x 490 gives column 3 of 0 to 2. Without this check it would hit the first card
    // of the next line.
    if (column >= columns()) return {};
    const int row = ((point.y() + verticalOffset()) / cell_.height()) * columns() + column;
    return row < rowCount() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

// The cell's coordinates already have the scroll value subtracted, so each case adds a distance to
// the current value. The scroll bar itself limits the result to its range.
void ProductGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const QRect cell = visualRect(index);
    if (cell.isEmpty()) return;
    QScrollBar* bar = verticalScrollBar();
    const int height = viewport()->height();
    switch (hint) {
        case PositionAtTop: bar->setValue(bar->value() + cell.top()); break;
        case PositionAtBottom: bar->setValue(bar->value() + cell.bottom() + 1 - height); break;
        case PositionAtCenter:
            bar->setValue(bar->value() + cell.center().y() - height / 2);
            break;
        case EnsureVisible:
            if (cell.top() < 0) {
                bar->setValue(bar->value() + cell.top());
            } else if (cell.bottom() >= height) {
                // The smaller distance wins, so a card taller than the viewport is aligned by its
                // top instead of having its top pushed out of view.
                bar->setValue(bar->value() + std::min(cell.top(), cell.bottom() + 1 - height));
            }
            break;
    }
}

// Up, down and page moves step by whole lines and keep the column until the clamp applies. With 3
// columns, moving up from row 1 gives -2 and lands on row 0. Without a current index the move
// starts from row 0, so a step forward reaches row 1.
QModelIndex ProductGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = rowCount();
    if (count == 0) return {};
    const int cols = columns();
    const int page = cols * std::max(1, viewport()->height() / cell_.height());
    const int forward = isRightToLeft() ? -1 : 1;  // towards the line's end on screen
    const QModelIndex current = currentIndex();
    int row = current.isValid() ? current.row() : 0;
    switch (action) {
        case MoveLeft: row -= forward; break;
        case MoveRight: row += forward; break;
        case MoveUp: row -= cols; break;
        case MoveDown: row += cols; break;
        case MovePageUp: row -= page; break;
        case MovePageDown: row += page; break;
        case MoveHome: row = 0; break;
        case MoveEnd: row = count - 1; break;
        case MoveNext: ++row; break;
        case MovePrevious: --row; break;
    }
    return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

void ProductGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel()) return;
    const QRect within = rect.normalized();
    QItemSelection chosen;
    const auto [first, end] = rowsIn(within);
    for (int row = first; row < end; ++row) {
        // rowsIn returns full lines, so cards beside the rectangle are dropped here.
        if (cellOf(row).intersects(within)) {
            const QModelIndex index = model()->index(row, 0, rootIndex());
            chosen.select(index, index);
        }
    }
    // Applied even when no card was hit, so that a command which clears can still empty the
    // selection.
    selectionModel()->select(chosen, command);
}

QRegion ProductGridView::visualRegionForSelection(const QItemSelection& selection) const {
    // Only the cards in view can need painting.
    const auto [first, end] = rowsIn(viewport()->rect());
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex()) continue;
        // Overlaps the selected range with the visible rows; end is exclusive and range.bottom()
        // inclusive, hence end - 1.
        for (int row = std::max(first, range.top()); row <= std::min(end - 1, range.bottom()); ++row) {
            region += cellOf(row);
        }
    }
    return region;
}

void ProductGridView::paintEvent(QPaintEvent* event) {
    if (!model()) return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State resting = option.state;
    const auto [first, end] = rowsIn(event->rect());
    for (int row = first; row < end; ++row) {
        const QRect cell = cellOf(row);
        if (!event->region().intersects(cell)) continue;
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = cell;
        // One option serves all the cards, so the state is reset before each one; otherwise a
        // selected card would pass its flag on to those after it.
        option.state = resting;
        if (selectionModel() && selectionModel()->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void ProductGridView::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

void ProductGridView::updateGeometries() {
    // Rounds up so a partly filled last line can be reached: 7 rows in 3 columns make 3 lines, 630
    // pixels at 210 each, and a 400 pixel viewport then scrolls from 0 to 230.
    const int lines = (rowCount() + columns() - 1) / columns();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(cell_.height());
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, lines * cell_.height() - viewport()->height()));
    QAbstractItemView::updateGeometries();
}

// The scroll range always follows the new count, but a repaint is requested only if the first new
// card starts above the viewport's bottom edge. Rows appended further down therefore cost no
// painting here.
void ProductGridView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent != rootIndex()) return;
    updateGeometries();
    // Rows join at their place; the cards above do not move.
    if (cellOf(start).top() < viewport()->height()) viewport()->update();
}

}  // namespace dovrel
