/*
 * The product grid is shown for real and its geometry, paging and keyboard movement are checked
 * through the view's public calls. PagedRows feeds it rows one page at a time, so scrolling to the
 * end makes the grid fetch more. Both tests size the window so that five cards of 200 by 260 fit
 * on a line. Events have to be processed after showing or scrolling, before positions are read.
 */
#include "features/products/presentation/product_grid_view.h"

#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace dovrel {
namespace {

// A model that adds rows a page at a time, as the products model does.
class PagedRows final : public QAbstractListModel {
public:
    // The first page is there from the start, cut to the total: 23 rows with a page of 150 show
    // all 23 and leave nothing to fetch.
    PagedRows(int total, int page) : total_(total), page_(page), shown_(std::min(total, page)) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        // The list is flat, so a valid parent, which is a card, has no rows under it.
        return parent.isValid() ? 0 : shown_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(index.row()) : QVariant();
    }
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && shown_ < total_;
    }
    void fetchMore(const QModelIndex& parent) override {
        if (!canFetchMore(parent)) return;
        // The last page may be short: with 1000 rows and a page of 150, the step from 900 ends at
        // 1000, not 1050.
        const int after = std::min(total_, shown_ + page_);
        // The insert is announced while rowCount still gives the old number, as Qt's models
        // require. The last row is inclusive, so the second page of 150 is announced as 150 to
        // 299.
        beginInsertRows({}, shown_, after - 1);
        shown_ = after;
        endInsertRows();
    }

private:
    int total_;
    int page_;
    int shown_;
};

TEST(ProductGridView, CardsFillLinesFromTheStartEdgeAndStayPutAsPagesArrive) {
    struct Case {
        const char* name;
        Qt::LayoutDirection direction;
        // Where the cards of rows 0, 4 and 5 start across, in a viewport 1000 wide.
        int x0, x4, x5;
    };
    // Five cards of 200 fill the width, so row 4 ends the first line and row 5 starts the second.
    // Right to left, the first card starts at 1000 - 200 = 800.
    const Case cases[] = {
        {"left to right", Qt::LeftToRight, 0, 800, 0},
        {"right to left", Qt::RightToLeft, 800, 0, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagedRows rows(1000, 150);
        ProductGridView grid(nullptr);
        grid.setLayoutDirection(c.direction);
        // With the bar always shown the viewport keeps its width however many rows arrive. The
        // bar's width is added to the 1000 below for the same reason.
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid.setModel(&rows);
        grid.resize(1000 + grid.verticalScrollBar()->sizeHint().width(), 600);
        grid.show();
        grid.setGridSize(QSize(200, 260));
        QCoreApplication::processEvents();
        ASSERT_EQ(grid.viewport()->width() / 200, grid.columns());
        const int columns = grid.columns();
        ASSERT_EQ(columns, 5);

        EXPECT_EQ(grid.visualRect(rows.index(0)), QRect(c.x0, 0, 200, 260));
        EXPECT_EQ(grid.visualRect(rows.index(4)).x(), c.x4);
        EXPECT_EQ(grid.visualRect(rows.index(5)), QRect(c.x5, 260, 200, 260));
        // The corners are tried as well as the centre, because cells touch: a hit test off by one
        // pixel would answer with a neighbouring row.
        for (const int row : {0, 4, 5, 13, 149}) {
            const QRect cell = grid.visualRect(rows.index(row));
            EXPECT_EQ(grid.indexAt(cell.center()).row(), row);
            EXPECT_EQ(grid.indexAt(cell.topLeft()).row(), row);
            EXPECT_EQ(grid.indexAt(cell.bottomRight()).row(), row);
        }
        // 150 cards make 30 lines of 260, 7800 in all, and the range ends one viewport height
        // before that.
        EXPECT_EQ(grid.verticalScrollBar()->maximum(), 30 * 260 - grid.viewport()->height());

        // Scrolled to the end, the grid asks for the next page; the cards shown stay where they
        // were and the new ones follow them.
        const QRect before = grid.visualRect(rows.index(149));
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        // One page and no more may arrive, so 300 rows and not the whole 1000.
        ASSERT_EQ(rows.rowCount(), 300);
        const int scrolled = grid.verticalScrollBar()->value();
        // visualRect is relative to the viewport, so a card that kept its place moves up by
        // exactly the scrolled distance.
        EXPECT_EQ(grid.visualRect(rows.index(149)), before.translated(0, -scrolled));
        EXPECT_EQ(grid.verticalScrollBar()->maximum(), 60 * 260 - grid.viewport()->height());
        EXPECT_EQ(grid.indexAt(grid.visualRect(rows.index(150)).center()).row(), 150);
    }
}

TEST(ProductGridView, KeysMoveAlongTheLinesAsTheyReadAndAShortLastLineEndsAtItsLastCard) {
    PagedRows rows(23, 150);
    ProductGridView grid(nullptr);
    grid.setLayoutDirection(Qt::RightToLeft);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid.setModel(&rows);
    grid.resize(1000 + grid.verticalScrollBar()->sizeHint().width(), 600);
    grid.setGridSize(QSize(200, 260));
    grid.show();
    QCoreApplication::processEvents();
    // 23 cards make four full lines and three cards more. Row 22 is the third from the right, at
    // 1000 - 3 * 200 = 400, on the fifth line.
    const QRect last = grid.visualRect(rows.index(22));
    EXPECT_EQ(last.topLeft(), QPoint(400, 4 * 260));
    // The place to the left of the last card is empty and must give no index, rather than the
    // nearest card.
    EXPECT_FALSE(grid.indexAt(last.center() - QPoint(200, 0)).isValid());
    // The keys below are pressed one after another from here, so each expected row depends on the
    // one before. Down from 6 gives 11, one line of five further on.
    grid.setCurrentIndex(rows.index(6));
    struct Case {
        int key;
        int row;
    };
    // In right to left the next card is on the left.
    const Case cases[] = {{Qt::Key_Left, 7}, {Qt::Key_Right, 6}, {Qt::Key_Down, 11},
                          {Qt::Key_Up, 6},   {Qt::Key_End, 22},  {Qt::Key_Down, 22},
                          {Qt::Key_Home, 0}, {Qt::Key_Up, 0}};
    for (const Case& c : cases) {
        // The key is sent straight to the grid, so the result does not depend on which widget has
        // the focus.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
        EXPECT_EQ(grid.currentIndex().row(), c.row) << c.key;
    }
}

}  // namespace
}  // namespace dovrel
