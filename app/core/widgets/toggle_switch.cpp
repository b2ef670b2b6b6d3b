/*
 * Draws a checkable button as a track and knob, leaving the on/off state, clicks and keys to
 * QAbstractButton. The track has a fixed size and is centred in the widget by trackRect, from
 * which both the painting and knobRect start. Nothing is animated: each paint derives the knob
 * from the checked state and the layout direction.
 */
#include "core/widgets/toggle_switch.h"

#include "core/theme/app_colors.h"

#include <QPainter>

namespace dovrel {

namespace {

constexpr int trackWidth = 44;
constexpr int trackHeight = 24;
// Room around the track for the focus ring.
constexpr int margin = 2;

// QRect::center() rounds down for even sizes, hence the 1 added: in a widget 48 wide it gives 23,
// and 24 - 22 puts the track at 2, exactly the margin.
QRectF trackRect(const QRect& widget) {
    return QRectF(widget.center().x() + 1 - trackWidth / 2.0,
                  widget.center().y() + 1 - trackHeight / 2.0, trackWidth, trackHeight);
}

}  // namespace

ToggleSwitch::ToggleSwitch(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setAccessibleName(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const { return {trackWidth + 2 * margin, trackHeight + 2 * margin}; }

QRectF ToggleSwitch::knobRect() const {
    const QRectF track = trackRect(rect());
    // Off: a smaller knob at the start; on: a full one at the end.
    const qreal side = isChecked() ? trackHeight - 6 : trackHeight - 10;
    const qreal inset = (trackHeight - side) / 2;
    // True when off in left-to-right or on in right-to-left. At 48 wide in left-to-right the knob
    // starts at x 7 when off and 25 when on.
    const bool atLeft = isChecked() == (layoutDirection() == Qt::RightToLeft);
    const qreal x = atLeft ? track.left() + inset : track.right() - inset - side;
    return {x, track.top() + inset, side, side};
}

bool ToggleSwitch::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.38);
    const QRectF track = trackRect(rect());
    const qreal radius = trackHeight / 2.0;
    // Drawn first so the track covers its middle and only a ring as wide as the margin shows.
    if (hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::withAlpha(AppColors::brandOrange(), 0.25));
        painter.drawRoundedRect(track.adjusted(-margin, -margin, margin, margin), radius + margin,
                                radius + margin);
    }
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? AppColors::darkOrange() : AppColors::brandOrange());
    } else {
        painter.setPen(QPen(AppColors::disabledFill(), 1.5));
        painter.setBrush(AppColors::line());
    }
    // A pen is centred on the outline, so half of its 1.5 width is taken off each side to keep the
    // border within the track.
    const QRectF inner = isChecked() ? track : track.adjusted(0.75, 0.75, -0.75, -0.75);
    painter.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? AppColors::white() : AppColors::disabledFill());
    painter.drawEllipse(knobRect());
}

}  // namespace dovrel
