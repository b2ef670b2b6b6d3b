#include "shared/widgets/pinned_end_columns.h"
#include "support/themed_test.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

#include <algorithm>
#include <string>

namespace dovrel {
namespace {

using PinnedEndColumnsTest = test::ThemedTest;

// Where a column of `view` stands in `table`'s coordinates.
QRect columnIn(const QTableView& table, const QTableView& view, int column) {
    const QPoint origin = view.viewport()->mapTo(&table, QPoint(0, 0));
    return view.visualRect(view.model()->index(0, column)).translated(origin);
}

// Where a column of `table` ends inside its view, on the trailing side: the view's width or 0
// when it ends at the view's trailing edge.
int endInView(const QTableView& table, int column) {
    const QHeaderView* header = table.horizontalHeader();
    const int at = header->sectionViewportPosition(column);
    return table.isRightToLeft() ? at : at + header->sectionSize(column);
}

// Each cell holds its row and column as one number.
void fillWithNumbers(QStandardItemModel& model) {
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            model.setItem(r, c, new QStandardItem(QString::number(10 * r + c)));
        }
    }
}

// Six columns of 150, the last two pinned: in a narrower table they stand beside its scrolling
// part at its end, never over another column, whatever the scroll and however the table lays
// itself out again; scrolled to the end the last of the others meets them and the table's own
// copies stay out of sight; in a table wide enough for all, nothing is pinned.
TEST_F(PinnedEndColumnsTest, TheLastColumnsStandBesideTheScrollingOnesNeverOverThem) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        const bool rtl = direction == Qt::RightToLeft;
        QStandardItemModel model(12, 6);
        fillWithNumbers(model);
        QTableView table;
        table.setLayoutDirection(direction);
        table.setModel(&model);
        table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        table.horizontalHeader()->setDefaultSectionSize(150);
        table.horizontalHeader()->setStretchLastSection(false);
        PinnedEndColumns pinned(&table, 4);
        table.resize(600, 300);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        QCoreApplication::processEvents();

        QTableView* view = pinned.view();
        ASSERT_TRUE(view->isVisible());
        EXPECT_EQ(view->width(), 300);
        EXPECT_TRUE(view->horizontalHeader()->isSectionHidden(0));
        EXPECT_FALSE(view->horizontalHeader()->isSectionHidden(5));
        EXPECT_EQ(PinnedEndColumns::wholeWidth(&table), table.viewport()->width() + 300);
        QScrollBar* sideways = table.horizontalScrollBar();
        const auto standsBeside = [&](const char* when) {
            SCOPED_TRACE(when);
            const QRect area = table.viewport()->geometry();
            EXPECT_FALSE(area.intersects(view->geometry()));
            EXPECT_EQ(rtl ? view->geometry().right() + 1 : view->geometry().left(),
                      rtl ? area.left() : area.right() + 1);
            EXPECT_EQ(area.width() + view->width(), PinnedEndColumns::wholeWidth(&table));
        };
        standsBeside("at the start");
        sideways->setValue(sideways->maximum() / 2);
        QCoreApplication::processEvents();
        standsBeside("half way");

        // Scrolled to the end: the last of the other columns ends where the pinned ones begin,
        // and rows scrolled in either view scroll in both.
        sideways->setValue(sideways->maximum());
        table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        standsBeside("at the end");
        const QRect area = table.viewport()->geometry();
        EXPECT_EQ(endInView(table, 3), rtl ? 0 : table.viewport()->width());
        EXPECT_FALSE(columnIn(table, table, 4).intersects(area));
        EXPECT_EQ(view->verticalScrollBar()->value(), table.verticalScrollBar()->value());

        // A wider column and new rows lay the table out again; the room stays the pinned view's.
        table.horizontalHeader()->resizeSection(2, 260);
        model.appendRow(new QStandardItem(QStringLiteral("new")));
        QCoreApplication::processEvents();
        standsBeside("laid out again");
        sideways->setValue(sideways->maximum());
        QCoreApplication::processEvents();
        EXPECT_EQ(endInView(table, 3), rtl ? 0 : table.viewport()->width());

        // Wide enough for every column: the table shows its own over its whole width.
        table.horizontalHeader()->resizeSection(2, 150);
        table.resize(1000, 300);
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(table.viewport()->width(), PinnedEndColumns::wholeWidth(&table));
        EXPECT_GE(table.viewport()->width(), 900);
    }
}

// How much of a scrolling column shows past the pinned edge's side of it: 0 when the column
// stands whole in the scrolling part or its cut room is kept empty, else the pixels shown of it
// while it reaches under the pinned view.
int cutShown(const QTableView& table, int column) {
    const QRect area = table.viewport()->geometry();
    const QRect cell = columnIn(table, table, column);
    const bool rtl = table.isRightToLeft();
    const bool pastEdge = rtl ? cell.left() < area.left() : cell.right() > area.right();
    int left = std::max(cell.left(), area.left());
    int right = std::min(cell.right(), area.right());
    if (!pastEdge || left > right) return 0;
    const QWidget* cover = table.findChild<QWidget*>(QStringLiteral("pinnedEdgeCover"));
    if (cover && cover->isVisible()) {
        const QRect hidden = cover->geometry();
        // The cover must hide the heading as well as the rows.
        if (hidden.top() <= table.horizontalHeader()->geometry().top() &&
            hidden.bottom() >= area.bottom()) {
            if (hidden.left() <= left) left = std::max(left, hidden.right() + 1);
            if (hidden.right() >= right) right = std::min(right, hidden.left() - 1);
        }
    }
    return std::max(0, right - left + 1);
}

// Scrolled anywhere, in either direction and at either width, no scrolling column shows cut
// where it meets the pinned ones: one that does not stand whole there has its room left empty.
TEST_F(PinnedEndColumnsTest, NoScrollingColumnShowsCutAtThePinnedEdge) {
    struct Case {
        const char* name;
        int width;
        double scrolled;  // share of the scroll's range
    };
    const Case cases[] = {
        {"at the start", 600, 0.0},     {"a little way in", 600, 0.15},
        {"half way", 600, 0.5},         {"just short of the end", 600, 0.97},
        {"at the end", 600, 1.0},       {"narrower, at the start", 520, 0.0},
        {"narrower, half way", 520, 0.5}, {"wider, at the start", 700, 0.0},
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStandardItemModel model(8, 6);
        fillWithNumbers(model);
        QTableView table;
        table.setLayoutDirection(direction);
        table.setModel(&model);
        table.horizontalHeader()->setDefaultSectionSize(150);
        table.horizontalHeader()->setStretchLastSection(false);
        PinnedEndColumns pinned(&table, 4);
        table.resize(600, 300);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(direction == Qt::LeftToRight ? "left to right, " : "right to left, ") +
                         c.name);
            table.resize(c.width, 300);
            QCoreApplication::processEvents();
            QScrollBar* sideways = table.horizontalScrollBar();
            sideways->setValue(qRound(sideways->maximum() * c.scrolled));
            QCoreApplication::processEvents();
            ASSERT_TRUE(pinned.view()->isVisible());
            for (int column = 0; column < 4; ++column) {
                EXPECT_EQ(cutShown(table, column), 0) << "column " << column;
            }
            // A column standing whole at the edge stays uncovered.
            const QRect area = table.viewport()->geometry();
            const QWidget* cover = table.findChild<QWidget*>(QStringLiteral("pinnedEdgeCover"));
            for (int column = 0; column < 4; ++column) {
                const QRect cell = columnIn(table, table, column);
                if (cover && cover->isVisible() && area.contains(cell.topLeft()) &&
                    area.contains(cell.topRight())) {
                    EXPECT_FALSE(cover->geometry().intersects(cell)) << "column " << column;
                }
            }
        }
    }
}

}  // namespace
}  // namespace dovrel
