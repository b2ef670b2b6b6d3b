#include "shared/widgets/pinned_end_columns.h"
#include "support/themed_test.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

namespace dovrel {
namespace {

using PinnedEndColumnsTest = test::ThemedTest;

// Where a column of `view` stands in `table`'s coordinates.
QRect columnIn(const QTableView& table, const QTableView& view, int column) {
    const QPoint origin = view.viewport()->mapTo(&table, QPoint(0, 0));
    return view.visualRect(view.model()->index(0, column)).translated(origin);
}

// Six columns of 150, the last two pinned: in a narrower table they stand at its end whatever
// the scroll, and scrolled to the end they lie exactly over the table's own; in a table wide
// enough for all, nothing is pinned.
TEST_F(PinnedEndColumnsTest, TheLastColumnsStayAtTheEndOverTheTablesOwn) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        QStandardItemModel model(12, 6);
        for (int r = 0; r < 12; ++r) {
            for (int c = 0; c < 6; ++c) model.setItem(r, c, new QStandardItem(QString::number(10 * r + c)));
        }
        QTableView table;
        table.setLayoutDirection(direction);
        table.setModel(&model);
        table.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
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
        const QRect area = table.viewport()->geometry();
        EXPECT_EQ(direction == Qt::LeftToRight ? view->geometry().right() : view->geometry().left(),
                  direction == Qt::LeftToRight ? area.right() : area.left());

        // Scrolled to the end: the table's own pinned columns lie under the pinned ones, and
        // rows scrolled in either view scroll in both.
        table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
        table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        for (int column : {4, 5}) {
            EXPECT_EQ(columnIn(table, table, column), columnIn(table, *view, column)) << column;
        }
        EXPECT_EQ(view->verticalScrollBar()->value(), table.verticalScrollBar()->value());

        // Wide enough for every column: the table shows its own.
        table.resize(1000, 300);
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->isVisible());
    }
}

}  // namespace
}  // namespace dovrel
