/*
 * Splits a wide table in two: when the columns need more width than the table has, a margin on the
 * trailing side narrows the viewport and a second view is set in the freed strip. place() does all
 * of this and runs again after a resize, a show, a direction change, a new scroll range or a
 * column change, so it must settle when nothing has changed. The room kept is not stored but read
 * back from the viewport margin. A sideways scroll runs only coverCutColumn(), and the two
 * vertical scroll bars pass their values to each other.
 */
#include "shared/widgets/pinned_end_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>

namespace dovrel {

namespace {

// A table sets its view's margins for its headings each time it lays itself out, leaving the
// trailing side at nothing; the room there is the pinned view's and is put back each time.
struct ViewMargins final : QAbstractScrollArea {
    // Both margin methods are protected in QAbstractScrollArea; a member pointer formed through a
    // derived class reaches them on an area of another type. No ViewMargins object is needed for
    // it.
    static QMargins of(const QAbstractScrollArea* area) {
        return (area->*&ViewMargins::viewportMargins)();
    }
    static void set(QAbstractScrollArea* area, const QMargins& margins) {
        void (QAbstractScrollArea::*setter)(const QMargins&) = &ViewMargins::setViewportMargins;
        (area->*setter)(margins);
    }
};

// The empty room of a column cut at the pinned edge: an empty heading over the table's own
// background, drawn as the table draws them.
class CutCover final : public QWidget {
public:
    // A child of the table, not of its viewport, so it can reach up over the heading too.
    explicit CutCover(QTableView* table) : QWidget(table), table_(table) {
        setObjectName(QStringLiteral("pinnedEdgeCover"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QWidget* viewport = table_->viewport();
        painter.fillRect(rect(), viewport->palette().brush(viewport->backgroundRole()));
        const QHeaderView* header = table_->horizontalHeader();
        if (!header->isVisible()) return;
        QStyleOptionHeader heading;
        heading.initFrom(header);
        heading.rect = QRect(0, 0, width(), header->height());
        heading.orientation = Qt::Horizontal;
        header->style()->drawControl(QStyle::CE_Header, &heading, &painter, header);
    }

private:
    QTableView* table_;
};

}  // namespace

PinnedEndColumns::PinnedEndColumns(QTableView* table, int firstPinned)
    : QObject(table), table_(table), pinned_(new QTableView(table)), firstPinned_(firstPinned), cover_(new CutCover(table)) {
    // Hidden outright, or it would appear together with the table before a column is cut.
    cover_->hide();
    setObjectName(QStringLiteral("pinnedEndColumns"));
    // Its end is held at the last column before the pinned ones, a pixel measure.
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    pinned_->setObjectName(table->objectName() + QStringLiteral("Pinned"));
    // The table must already have its model, delegate and settings: they are taken over once,
    // here. The model comes before copyColumns(), as the pinned header has no sections without it.
    pinned_->setModel(table->model());
    pinned_->setItemDelegate(table->itemDelegate());
    pinned_->setProperty("headingTint", table->property("headingTint"));
    pinned_->verticalHeader()->hide();
    pinned_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pinned_->setShowGrid(table->showGrid());
    pinned_->setWordWrap(table->wordWrap());
    pinned_->setTextElideMode(table->textElideMode());
    pinned_->setSelectionMode(table->selectionMode());
    pinned_->setEditTriggers(table->editTriggers());
    pinned_->setFocusPolicy(Qt::NoFocus);
    pinned_->setMouseTracking(true);
    pinned_->setFrameShape(QFrame::NoFrame);
    // Must match the table's mode: the bars exchange raw values, which count rows in one mode and
    // pixels in the other.
    pinned_->setVerticalScrollMode(table->verticalScrollMode());
    pinned_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pinned_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pinned_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pinned_->horizontalHeader()->setDefaultAlignment(table->horizontalHeader()->defaultAlignment());
    pinned_->horizontalHeader()->setStretchLastSection(false);
    copyColumns();

    // Both views scroll their rows together, whichever the wheel turns.
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, pinned_->verticalScrollBar(),
            &QScrollBar::setValue);
    // The two connections do not loop: a bar set to the value it already has emits nothing.
    connect(pinned_->verticalScrollBar(), &QScrollBar::valueChanged, table->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        copyColumns();
        place();
    });
    // The table works out its range from all its columns, so the end is held anew. Lowering the
    // maximum comes back here, and place() then finds nothing left to change.
    connect(table->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { place(); });
    connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { coverCutColumn(); });
    connect(table->horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] {
        copyColumns();
        place();
    });
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    place();
}

PinnedEndColumns* PinnedEndColumns::of(const QTableView* table) {
    return table->findChild<PinnedEndColumns*>(QStringLiteral("pinnedEndColumns"),
                                               Qt::FindDirectChildrenOnly);
}

// Stays the same whether or not room is kept: 800 with no margin, or 600 of viewport plus 200
// kept. place() relies on this, or its own margin would change its decision.
int PinnedEndColumns::wholeWidth(const QTableView* table) {
    const PinnedEndColumns* pinned = of(table);
    return table->viewport()->width() + (pinned ? pinned->keptRoom() : 0);
}

bool PinnedEndColumns::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
        event->type() == QEvent::LayoutDirectionChange) {
        place();
    }
    return QObject::eventFilter(watched, event);
}

void PinnedEndColumns::copyColumns() {
    const QHeaderView* from = table_->horizontalHeader();
    QHeaderView* to = pinned_->horizontalHeader();
    pinned_->verticalHeader()->setDefaultSectionSize(
        table_->verticalHeader()->defaultSectionSize());
    for (int c = 0; c < from->count(); ++c) {
        to->setSectionHidden(c, c < firstPinned_ || from->isSectionHidden(c));
        if (c >= firstPinned_) to->resizeSection(c, from->sectionSize(c));
    }
}

int PinnedEndColumns::pinnedWidth() const {
    const QHeaderView* header = table_->horizontalHeader();
    int width = 0;
    for (int c = firstPinned_; c < header->count(); ++c) {
        if (!header->isSectionHidden(c)) width += header->sectionSize(c);
    }
    return width;
}

int PinnedEndColumns::keptRoom() const {
    const QMargins margins = ViewMargins::of(table_);
    return table_->isRightToLeft() ? margins.left() : margins.right();
}

void PinnedEndColumns::keepRoom(int width) {
    // Ends the cycle: new margins resize the viewport, which brings eventFilter() back to place()
    // and here.
    if (keptRoom() == width) return;
    QMargins margins = ViewMargins::of(table_);
    if (table_->isRightToLeft()) {
        margins.setLeft(width);
    } else {
        margins.setRight(width);
    }
    ViewMargins::set(table_, margins);
}

void PinnedEndColumns::holdScrollEnd() {
    // The table's own pinned columns lie past the end: the scroll stops at the last of the others.
    QScrollBar* bar = table_->horizontalScrollBar();
    // The room must be kept before this runs. Columns 1000 wide with 200 of them pinned, in a
    // viewport of 600, end at 1000 - 200 - 600 = 200, where pixels 200 to 800 show. The table's
    // own end would be 400, with its copies of the pinned columns in sight.
    const int end = std::max(0, table_->horizontalHeader()->length() - keptRoom() -
                                    table_->viewport()->width());
    if (bar->maximum() > end) bar->setMaximum(end);
}

void PinnedEndColumns::place() {
    // Only a table narrower than its columns needs its end held; otherwise its own columns show.
    const int width = pinnedWidth();
    const bool scrolls = table_->horizontalHeader()->length() > wholeWidth(table_);
    // Comes before the measuring below: it narrows the viewport whose geometry places the pinned
    // view.
    keepRoom(scrolls ? width : 0);
    pinned_->setVisible(scrolls);
    if (!scrolls) {
        cover_->hide();
        return;
    }
    holdScrollEnd();
    const QHeaderView* header = table_->horizontalHeader();
    const int headerHeight = header->isVisible() ? header->height() : 0;
    pinned_->horizontalHeader()->setVisible(header->isVisible());
    pinned_->horizontalHeader()->setFixedHeight(headerHeight);
    const QRect area = table_->viewport()->geometry();
    // QRect::right() is the last pixel inside, hence the + 1; left() is already the first one.
    const int x = table_->isRightToLeft() ? area.left() - width : area.right() + 1;
    pinned_->setGeometry(x, area.top() - headerHeight, width, area.height() + headerHeight);
    // The connections carry only changes, so the present value is handed over here.
    pinned_->verticalScrollBar()->setValue(table_->verticalScrollBar()->value());
    pinned_->raise();
    coverCutColumn();
}

void PinnedEndColumns::coverCutColumn() {
    // Only moves the cover: the table's own layout and scroll range stay as they are.
    if (!pinned_->isVisible()) {
        cover_->hide();
        return;
    }
    const QHeaderView* header = table_->horizontalHeader();
    const int width = table_->viewport()->width();
    const bool rtl = table_->isRightToLeft();
    int from = 0;
    int to = 0;
    for (int c = 0; c < std::min(firstPinned_, header->count()); ++c) {
        if (header->isSectionHidden(c)) continue;
        const int left = header->sectionViewportPosition(c);
        const int right = left + header->sectionSize(c);
        // Cut at the pinned edge only; a column wider than the whole view stays as it is.
        const bool cut = rtl ? left < 0 && right > 0 && right <= width
                             : left < width && right > width && left >= 0;
        if (!cut) continue;
        // In a viewport of 600, a column from 550 to 650 is covered from 550 to 600. Right to left
        // the pinned edge is at 0, so a column from -40 to 60 is covered from 0 to 60.
        from = rtl ? 0 : left;
        to = rtl ? right : width;
        break;
    }
    if (to <= from) {
        cover_->hide();
        return;
    }
    const QRect area = table_->viewport()->geometry();
    const int headerHeight = header->isVisible() ? header->height() : 0;
    cover_->setGeometry(area.left() + from, area.top() - headerHeight, to - from,
                        area.height() + headerHeight);
    cover_->show();
    cover_->raise();
    cover_->update();
}

}  // namespace dovrel
