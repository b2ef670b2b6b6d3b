#include "shared/widgets/paint_budget.h"

#include <algorithm>
#include <utility>

#include <QAbstractScrollArea>
#include <QBackingStore>
#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

namespace dovrel {

PaintBudget::PaintBudget(int newItemsPerPaint, QObject* parent)
    : QObject(parent), perPaint_(std::max(1, newItemsPerPaint)) {}

void PaintBudget::watch(QWidget* viewport) {
    if (viewport_) viewport_->removeEventFilter(this);
    for (const QMetaObject::Connection& c : std::as_const(scrollBars_)) disconnect(c);
    scrollBars_.clear();
    viewport_ = viewport;
    waiting_ = QRegion();
    if (!viewport_) return;
    viewport_->installEventFilter(this);
    auto* area = qobject_cast<QAbstractScrollArea*>(viewport_->parentWidget());
    if (area && area->viewport() == viewport_) {
        for (const QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            scrollBars_ << connect(bar, &QScrollBar::valueChanged, this, [this] { scrolled(); });
        }
    }
}

bool PaintBudget::hasWaiting() const {
    // Items wait only while their repaint is arranged.
    return viewport_ && viewport_->isVisible() && repaintPending_;
}

bool PaintBudget::eventFilter(QObject* watched, QEvent* event) {
    // Each paint has its own count. The region waiting stays until its own repaint: a grab
    // paints the viewport too, but not what the screen shows.
    if (watched == viewport_ && event->type() == QEvent::Paint) newInPaint_ = 0;
    return QObject::eventFilter(watched, event);
}

bool PaintBudget::paintsOnScreen(const QPainter& painter) const {
    // A grab paints the viewport too, through a painter on the viewport redirected to its
    // picture: only the engine's own device tells the window's store from a picture.
    if (!viewport_ || painter.device() != viewport_.data()) return false;
    QBackingStore* store = viewport_->backingStore();
    const QPaintEngine* engine = painter.paintEngine();
    return store && engine && engine->paintDevice() == store->paintDevice();
}

bool PaintBudget::admitNew(const QPainter& painter, const QRect& item) {
    if (!paintsOnScreen(painter) || ++newInPaint_ <= perPaint_) return true;
    waiting_ += item & viewport_->rect();
    if (!repaintPending_) {
        repaintPending_ = true;
        scrolled_ = false;
        QTimer::singleShot(0, this, [this] {
            repaintPending_ = false;
            const QRegion waiting = std::exchange(waiting_, QRegion());
            if (!viewport_) return;
            // Only where items wait: the others are shown already. After a scroll that region
            // no longer says where they are, so the whole viewport. Items this paint cannot
            // take wait again.
            if (scrolled_) {
                viewport_->repaint();
            } else {
                viewport_->repaint(waiting);
            }
        });
    }
    return false;
}

}  // namespace dovrel
