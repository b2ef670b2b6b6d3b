#include "shared/widgets/paint_budget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace dovrel {
namespace {

constexpr int kCell = 50;
constexpr int kPerPaint = 3;

QRgb colourOf(int item) { return QColor::fromHsv((item * 37) % 360, 200, 220).rgb(); }

// Items in lines of cells, scrolled by `offset`, each kept once painted whole, as the card
// delegates keep theirs; an item not kept and not admitted shows a grey frame.
class Cells final : public QWidget {
public:
    Cells() : budget(kPerPaint, this) {
        resize(6 * kCell, 4 * kCell);
        budget.watch(this);
    }
    QRect cellOf(int item) const {
        return {(item % 6) * kCell, (item / 6) * kCell - offset, kCell, kCell};
    }
    // Scrolls as a scroll area does: the shown pixels move, the uncovered strip is painted.
    void scrollBy(int dy) {
        offset += dy;
        scroll(0, -dy);
        budget.scrolled();
    }

    PaintBudget budget;
    QSet<int> kept;
    int offset = 0;
    int mostNewInAPaint = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.fillRect(event->rect(), Qt::white);
        int newHere = 0;
        for (int item = 0; item < 60; ++item) {
            const QRect cell = cellOf(item);
            if (!event->region().intersects(cell)) continue;
            if (kept.contains(item) || budget.admitNew(p, cell)) {
                if (!kept.contains(item)) ++newHere;
                kept.insert(item);
                p.fillRect(cell.adjusted(1, 1, -1, -1), QColor(colourOf(item)));
            } else {
                p.setPen(Qt::gray);
                p.drawRect(cell.adjusted(1, 1, -2, -2));
            }
        }
        mostNewInAPaint = std::max(mostNewInAPaint, newHere);
    }
};

// What the screen shows of the widget, without painting it again as a grab would.
QImage onScreen(const QWidget& w) {
    return w.screen()->grabWindow(w.winId()).toImage();
}

// The cells that the screen shows in full but not as their item.
QList<int> bareCells(const Cells& cells) {
    const QImage shown = onScreen(cells);
    QList<int> bare;
    for (int item = 0; item < 60; ++item) {
        const QRect cell = cells.cellOf(item);
        if (!cells.rect().contains(cell)) continue;
        if (shown.pixel(cell.center()) != colourOf(item)) bare << item;
    }
    return bare;
}

// Runs turns until nothing waits; how many it took.
int settle(const Cells& cells) {
    int turns = 0;
    while (cells.budget.hasWaiting() && turns < 100) {
        QApplication::processEvents();
        ++turns;
    }
    return turns;
}

TEST(PaintBudget, NewItemsWaitForLaterTurnsAndEndWhole) {
    Cells cells;
    cells.show();
    QApplication::processEvents();
    // 24 cells in view: three painted, the rest shown bare for now.
    EXPECT_EQ(cells.kept.size(), kPerPaint);
    EXPECT_TRUE(cells.budget.hasWaiting());
    EXPECT_EQ(bareCells(cells).size(), 24 - kPerPaint);

    const int turns = settle(cells);
    EXPECT_FALSE(cells.budget.hasWaiting());
    EXPECT_GE(turns, 24 / kPerPaint - 1);
    EXPECT_EQ(cells.mostNewInAPaint, kPerPaint);
    EXPECT_EQ(bareCells(cells), QList<int>{});
}

// What happens to the viewport between two turns, while items wait, leaves no bare cell and
// nothing waiting once the turns have run.
TEST(PaintBudget, AViewportChangedWhileItemsWaitEndsWithEveryCellPainted) {
    struct Case {
        const char* name;
        std::function<void(Cells&)> change;
    };
    const Case cases[] = {
        // The bare cards of the second line land where the three painted ones were.
        {"scrolled a line", [](Cells& c) { c.scrollBy(kCell); }},
        // A strip lost to a scroll bar is never painted again: nothing may wait there.
        {"narrowed", [](Cells& c) { c.resize(c.width() - kCell / 2, c.height()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cells cells;
        cells.show();
        QApplication::processEvents();
        ASSERT_TRUE(cells.budget.hasWaiting());
        c.change(cells);
        settle(cells);
        EXPECT_FALSE(cells.budget.hasWaiting());
        EXPECT_EQ(bareCells(cells), QList<int>{});
    }
}

// A grab is a picture of the widget as it should look: every item painted whole, whatever the
// screen still waits for.
TEST(PaintBudget, AGrabIsPaintedWhole) {
    Cells cells;
    cells.show();
    QApplication::processEvents();
    ASSERT_FALSE(bareCells(cells).isEmpty());

    const QImage grabbed = cells.grab().toImage();
    for (int item = 0; item < 24; ++item) {
        EXPECT_EQ(grabbed.pixel(cells.cellOf(item).center()), colourOf(item)) << item;
    }
    // A picture painted through its own painter is whole too.
    Cells elsewhere;
    QImage picture(elsewhere.size(), QImage::Format_ARGB32_Premultiplied);
    elsewhere.render(&picture);
    EXPECT_EQ(elsewhere.kept.size(), 24);
    settle(cells);
    EXPECT_EQ(bareCells(cells), QList<int>{});
}

}  // namespace
}  // namespace dovrel
