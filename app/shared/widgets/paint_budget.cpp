#include "shared/widgets/paint_budget.h"

#include <algorithm>

#include <QBackingStore>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>

namespace dovrel {

PaintBudget::PaintBudget(int newItemsPerPaint, QObject* parent)
    : QObject(parent), perPaint_(std::max(1, newItemsPerPaint)) {}

void PaintBudget::watch(QWidget* viewport) {
    if (viewport_) viewport_->removeEventFilter(this);
    viewport_ = viewport;
    waiting_ = QRegion();
    if (viewport_) viewport_->installEventFilter(this);
}

bool PaintBudget::hasWaiting() const {
    return viewport_ && viewport_->isVisible() && (repaintPending_ || !waiting_.isEmpty());
}

bool PaintBudget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != viewport_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Paint) {
        newInPaint_ = 0;
        // What this paint covers is painted now or waits again.
        waiting_ -= static_cast<QPaintEvent*>(event)->region();
    } else if (event->type() == QEvent::Resize) {
        // A strip the viewport lost (a scroll bar shown) is never painted again.
        waiting_ &= QRect(QPoint(0, 0), static_cast<QResizeEvent*>(event)->size());
    }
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
        QTimer::singleShot(0, this, [this] {
            repaintPending_ = false;
            // The whole viewport: a scroll in between may have moved the waiting items.
            if (viewport_) viewport_->repaint();
        });
    }
    return false;
}

}  // namespace dovrel
