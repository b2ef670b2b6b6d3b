#include "shared/widgets/pinned_end_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace dovrel {

PinnedEndColumns::PinnedEndColumns(QTableView* table, int firstPinned)
    : QObject(table), table_(table), pinned_(new QTableView(table)), firstPinned_(firstPinned) {
    setObjectName(QStringLiteral("pinnedEndColumns"));
    pinned_->setObjectName(table->objectName() + QStringLiteral("Pinned"));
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
    connect(pinned_->verticalScrollBar(), &QScrollBar::valueChanged, table->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        copyColumns();
        place();
    });
    connect(table->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { place(); });
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    place();
}

PinnedEndColumns* PinnedEndColumns::of(const QTableView* table) {
    return table->findChild<PinnedEndColumns*>(QStringLiteral("pinnedEndColumns"),
                                               Qt::FindDirectChildrenOnly);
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

void PinnedEndColumns::place() {
    const QWidget* viewport = table_->viewport();
    // Only a table that scrolls sideways needs its end held; otherwise its own columns show.
    const bool scrolls = table_->horizontalScrollBar()->maximum() > 0;
    pinned_->setVisible(scrolls);
    if (!scrolls) return;
    int width = 0;
    for (int c = firstPinned_; c < table_->horizontalHeader()->count(); ++c) {
        if (!table_->horizontalHeader()->isSectionHidden(c)) {
            width += table_->horizontalHeader()->sectionSize(c);
        }
    }
    const QHeaderView* header = table_->horizontalHeader();
    const int headerHeight = header->isVisible() ? header->height() : 0;
    pinned_->horizontalHeader()->setVisible(header->isVisible());
    pinned_->horizontalHeader()->setFixedHeight(headerHeight);
    const QRect area = viewport->geometry();
    const int x = table_->isRightToLeft() ? area.left() : area.right() + 1 - width;
    pinned_->setGeometry(x, area.top() - headerHeight, width, area.height() + headerHeight);
    pinned_->verticalScrollBar()->setValue(table_->verticalScrollBar()->value());
    pinned_->raise();
}

}  // namespace dovrel
