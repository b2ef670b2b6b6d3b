/*
 * Pins wrapping, vertical centring, mirroring and stretch by comparing exact child rectangles.
 * Blocks with fixed size hints are added to a host, and the layout is then placed by a direct
 * setGeometry call with the height it reports for that width, so no window has to be shown.
 */
#include "core/widgets/flow_layout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace dovrel {
namespace {

// A widget that wants a fixed size.
class Block final : public QWidget {
public:
    Block(QSize size, QWidget* parent) : QWidget(parent), size_(size) {}
    QSize sizeHint() const override { return size_; }

private:
    QSize size_;
};

struct Placed {
    // Declared first because the layout's initializer reads it; the blocks are its children and
    // are deleted with it.
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    // The gaps are 10 between items and 6 between rows: the second block starts at 100 + 10, the
    // second row at 30 + 6.
    FlowLayout* layout = new FlowLayout(host.get(), 10, 6);
    QList<QWidget*> blocks;

    void add(int width, int height, int stretch = 0) {
        auto* b = new Block(QSize(width, height), host.get());
        layout->addWidget(b, stretch);
        blocks << b;
    }
    void place(int width, Qt::LayoutDirection direction = Qt::LeftToRight) {
        host->setLayoutDirection(direction);
        layout->setGeometry(QRect(0, 0, width, layout->heightForWidth(width)));
    }
};

// At 400 the blocks need 100 + 10 + 120 + 10 + 80 = 320 and share a row, the low one centred at
// (30 - 20) / 2 = 5. At 110 the 120-wide block is cut to the row's width.
TEST(FlowLayout, ItemsShareARowUntilTheWidthRunsOutThenWrap) {
    const struct {
        const char* name;
        int width;
        QList<QRect> rects;
        int height;
    } cases[] = {
        {"one row", 400,
         {QRect(0, 0, 100, 30), QRect(110, 0, 120, 30), QRect(240, 5, 80, 20)}, 30},
        {"the third wraps", 300,
         {QRect(0, 0, 100, 30), QRect(110, 0, 120, 30), QRect(0, 36, 80, 20)}, 56},
        {"each on its own row", 110,
         {QRect(0, 0, 100, 30), QRect(0, 36, 110, 30), QRect(0, 72, 80, 20)}, 92},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Placed p;
        p.add(100, 30);
        p.add(120, 30);
        p.add(80, 20);
        p.place(c.width);
        EXPECT_EQ(p.layout->heightForWidth(c.width), c.height);
        for (int i = 0; i < p.blocks.size(); ++i) EXPECT_EQ(p.blocks[i]->geometry(), c.rects[i]) << i;
    }
}

TEST(FlowLayout, RightToLeftMirrorsAndAStretchedItemTakesTheRowsSpareRoom) {
    Placed p;
    p.add(100, 30);
    p.add(50, 30, 1);
    p.place(300, Qt::RightToLeft);
    EXPECT_EQ(p.blocks[0]->geometry(), QRect(200, 0, 100, 30));
    // 300 - 100 - 10 - 50 = 140 spare, all to the stretched item.
    EXPECT_EQ(p.blocks[1]->geometry(), QRect(0, 0, 190, 30));
}

}  // namespace
}  // namespace dovrel
