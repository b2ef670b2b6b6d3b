#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>

class QPainter;
class QWidget;

namespace dovrel {

// Bounds what one paint of a view costs. A delegate that keeps its items painted asks before it
// paints an item it has not kept: a paint of the watched viewport paints at most a few such items
// whole; the others are shown bare for a turn and the viewport is painted again on the next turns
// until none waits. A key typed or scanned thus costs a bounded paint, and a view narrowed again
// before it settled is never painted whole in between. Paints anywhere else (a grab of the
// window, a picture) are whole.
class PaintBudget final : public QObject {
public:
    PaintBudget(int newItemsPerPaint, QObject* parent);

    // The viewport whose paints are bounded; nothing is bounded without one. A scroll area's
    // viewport is known to move with its scroll bars.
    void watch(QWidget* viewport);
    // For a viewport that scrolls itself: its waiting items have moved.
    void scrolled() { scrolled_ = true; }
    QWidget* viewport() const { return viewport_; }

    // Whether the painter may paint one more item it has not kept, in `item`, whole now. When not,
    // the item's shown part waits and a paint of the viewport on a later turn is arranged.
    bool admitNew(const QPainter& painter, const QRect& item);
    // Whether some shown items still wait for their paint.
    bool hasWaiting() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A paint into the window's backing store, not a grab or a picture of the viewport.
    bool paintsOnScreen(const QPainter& painter) const;

    int perPaint_;
    QPointer<QWidget> viewport_;
    int newInPaint_ = 0;
    QRegion waiting_;
    bool repaintPending_ = false;
    // Whether the viewport scrolled since items began waiting: the waiting region no longer says
    // where they are.
    bool scrolled_ = false;
    QList<QMetaObject::Connection> scrollBars_;
};

}  // namespace dovrel
