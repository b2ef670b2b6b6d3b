/*
 * Wraps items onto rows through one routine, arrange, which both measures and places.
 * heightForWidth runs it without moving anything and setGeometry runs it to set the geometries, so
 * the height reported to the parent layout comes from the same row breaks as the placement. Items
 * and their stretch factors sit in two lists matched by index, so code that adds or takes an item
 * must change both. Hidden items report isEmpty and take no room in the sums.
 */
#include "core/widgets/flow_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace dovrel {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), hSpacing_(horizontalSpacing), vSpacing_(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves the items to its subclass, so they are deleted here. Deleting a QWidgetItem does
// not delete its widget, which belongs to its parent widget.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

// Hides the non-virtual QLayout::addWidget; a call through a QLayout pointer arrives at addItem
// instead and gets stretch 0. A negative stretch counts as 0, so the shares in arrange cannot go
// negative.
void FlowLayout::addWidget(QWidget* widget, int stretch) {
    addChildWidget(widget);
    items_ << new QWidgetItem(widget);
    stretches_ << std::max(0, stretch);
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_ << item;
    stretches_ << 0;
}

// The caller owns the item returned. Null for an index out of range is also what ends the
// destructor's loop.
QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    stretches_.removeAt(index);
    return items_.takeAt(index);
}

// The width includes the margins, which arrange takes off itself. The height of 0 has no effect,
// since rows are counted from the top alone.
int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::sizeHint() const {
    // One row of everything: the width it would like.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        width += hint.width() + (width > 0 ? hSpacing_ : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize FlowLayout::minimumSize() const {
    // As narrow as the widest item.
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int room = std::max(0, area.width());
    const QWidget* host = parentWidget();
    const Qt::LayoutDirection direction = host ? host->layoutDirection() : Qt::LeftToRight;
    int y = area.top();
    qsizetype first = 0;
    while (first < items_.size()) {
        // The items of this row: as many as fit, at least one.
        int used = 0;
        int rowHeight = 0;
        int stretchSum = 0;
        qsizetype last = first;
        for (; last < items_.size(); ++last) {
            const QLayoutItem* item = items_[last];
            if (item->isEmpty()) continue;
            const int w = std::min(item->sizeHint().width(), room);
            const int needed = used + (used > 0 ? hSpacing_ : 0) + w;
            // The first visible item is accepted whatever its width, already cut to the room;
            // otherwise the outer loop would never get past it.
            if (used > 0 && needed > room) break;
            used = needed;
            rowHeight = std::max(rowHeight, item->sizeHint().height());
            stretchSum += stretches_[last];
        }
        if (apply) {
            const int spare = std::max(0, room - used);
            int x = area.left();
            for (qsizetype i = first; i < last; ++i) {
                QLayoutItem* item = items_[i];
                if (item->isEmpty()) continue;
                int w = std::min(item->sizeHint().width(), room);
                if (stretchSum > 0 && stretches_[i] > 0) {
                    // With a room of 300, hints of 100 and 60 and a spacing of 10, 130 is spare;
                    // stretches 1 and 2 get 43 and 86, and the odd pixel stays free.
                    const int share = spare * stretches_[i] / stretchSum;
                    w += share;
                }
                // Room refused by an item at its maximum width is not shared out again.
                w = std::min(w, item->maximumSize().width());
                const int h = (item->expandingDirections() & Qt::Vertical) ? rowHeight
                              : std::min(rowHeight, item->sizeHint().height());
                const QRect logical(x, y + (rowHeight - h) / 2, w, h);
                // x is counted from the left in both directions; visualRect mirrors it within the
                // area for right-to-left.
                item->setGeometry(QStyle::visualRect(direction, area, logical));
                x += w + hSpacing_;
            }
        }
        y += rowHeight + vSpacing_;
        first = last;
    }
    const QMargins m = contentsMargins();
    // Each row added a spacing below it, so the last one comes off: rows of 30 and 40 spaced by 10
    // give 80. The max covers an empty layout.
    return std::max(0, y - vSpacing_ - area.top()) + m.top() + m.bottom();
}

}  // namespace dovrel
