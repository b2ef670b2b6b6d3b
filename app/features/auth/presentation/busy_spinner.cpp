/*
 * Draws an open arc whose start angle a timer moves on, one repaint per step. The show and hide
 * events start and stop the timer, so a hidden spinner costs no repaints and goes on from its last
 * angle when shown again.
 */
#include "features/auth/presentation/busy_spinner.h"

#include <QPainter>
#include <QPen>

namespace dovrel {

BusySpinner::BusySpinner(const QColor& color, int size, QWidget* parent)
    : QWidget(parent), color_(color), size_(size) {
    setFixedSize(size, size);
    // Lets clicks through to the widget below, such as the button LoginScreen puts the spinner on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // At 8 degrees every 16 ms a turn takes 45 steps, about 0.7 seconds. The remainder keeps
        // the angle below 360: 352 is followed by 0.
        angle_ = (angle_ + 8) % 360;
        update();
    });
}

void BusySpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = 2.5;
    QPen pen(color_, stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The inset keeps the thick line and its round ends inside the widget; at size 22 the arc is
    // 17 by 17.
    const QRectF arc = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    // Angles are in sixteenths of a degree; three quarters of a turn, turning clockwise.
    painter.drawArc(arc, -angle_ * 16, 270 * 16);
}

void BusySpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_.start();
}

void BusySpinner::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

}  // namespace dovrel
