/*
 * Draws a turning arc into pixmaps and sets them as the button's icon at each timer tick. Starting
 * keeps the icon the button had and stopping puts it back; the running timer itself is the
 * spinning state.
 */
#include "core/widgets/button_spinner.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <algorithm>

namespace dovrel {

namespace {

// Twelve steps make a turn, so the arc goes round in 12 * 80 = 960 ms.
constexpr int kStepDegrees = 30;
constexpr int kStepMs = 80;

}  // namespace

ButtonSpinner::ButtonSpinner(QAbstractButton* button, QColor color, QColor disabledColor)
    : QObject(button),
      button_(button),
      color_(color),
      disabledColor_(disabledColor.isValid() ? disabledColor : color) {
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, [this] { turn(); });
}

void ButtonSpinner::setSpinning(bool spinning) {
    // A second start must not get through: it would keep an arc frame as the idle icon, and
    // stopping would then restore that frame.
    if (!button_ || spinning == isSpinning()) return;
    if (spinning) {
        idle_ = button_->icon();
        angle_ = 0;
        timer_.start();
        // Draws the first frame now, not one interval later.
        turn();
    } else {
        timer_.stop();
        button_->setIcon(idle_);
    }
}

void ButtonSpinner::turn() {
    if (!button_) return;
    const QSize size = button_->iconSize();
    const qreal ratio = button_->devicePixelRatioF();
    const auto frame = [&](const QColor& color) {
        // Allocated in device pixels but drawn in logical ones: a 16 px icon at ratio 1.5 gets a
        // 24 px pixmap.
        QPixmap picture(size * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal width = std::max<qreal>(2.0, size.width() / 8.0);
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(width, width, -width, -width);
        // Three quarters of a circle, turned a step further each time.
        p.drawArc(box, -angle_ * 16, 270 * 16);
        return picture;
    };
    QIcon icon;
    icon.addPixmap(frame(color_), QIcon::Normal);
    // Without a pixmap of its own, the disabled state would be derived from the normal one by the
    // style.
    icon.addPixmap(frame(disabledColor_), QIcon::Disabled);
    button_->setIcon(icon);
    angle_ = (angle_ + kStepDegrees) % 360;
}

}  // namespace dovrel
