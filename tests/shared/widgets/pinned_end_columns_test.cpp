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

// Where a column of `table` ends inside its view, on the trailing side: the view's width or 0
// when it ends at the view's trailing edge.
int endInView(const QTableView& table, int column) {
    const QHeaderView* header = table.horizontalHeader();
    const int at = header->sectionViewportPosition(column);
    return table.isRightToLeft() ? at : at + header->sectionSize(column);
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
        for (int r = 0; r < 12; ++r) {
            for (int c = 0; c < 6; ++c) model.setItem(r, c, new QStandardItem(QString::number(10 * r + c)));
        }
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

}  // namespace
}  // namespace dovrel
