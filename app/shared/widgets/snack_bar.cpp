/*
 * Shows a timed message as a child widget laid over its parent's content. A new message, a new
 * look or a resize of the parent leads to place(), which sizes the bar from its wrapped text and
 * then slides it away from its edge until it clears the parent's visible controls. One single-shot
 * timer hides the bar. Measuring and painting share the font, the paddings and the text flags, and
 * must be changed together.
 */
#include "shared/widgets/snack_bar.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace dovrel {

namespace {

constexpr int padX = 20;
constexpr int padY = 12;
// Apart from the parent's edge it stands at, and from its sides.
constexpr int bottomGap = 24;
constexpr int topGap = 12;
constexpr int sideGap = 16;
// Apart from a control it moves away from.
constexpr int controlGap = 8;

// Where the controls a user may reach stand in `host`: buttons, fields, drop-downs and number
// boxes, as far as they are in sight.
QList<QRect> controlsIn(const QWidget* host, const QWidget* notice) {
    QList<QRect> controls;
    for (const QWidget* w : host->findChildren<QWidget*>()) {
        if (w == notice || !w->isVisible() || notice->isAncestorOf(w)) continue;
        if (!qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QLineEdit*>(w) &&
            !qobject_cast<const QComboBox*>(w) && !qobject_cast<const QAbstractSpinBox*>(w)) {
            continue;
        }
        // Only the part in sight counts, so a button scrolled half out of view blocks just its
        // visible half. The region is in the control's own coordinates and is moved into the
        // host's before it is compared with the bar.
        const QRect shown = w->visibleRegion().boundingRect();
        if (shown.isEmpty()) continue;
        controls << shown.translated(w->mapTo(host, QPoint()));
    }
    return controls;
}

}  // namespace

// The parent must not be null: it is watched for resizes here and measured in place().
SnackBar::SnackBar(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::hide);
    // An explicit hide keeps the bar from appearing along with its parent when that is first
    // shown.
    hide();
    parent->installEventFilter(this);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) place();
    return QWidget::eventFilter(watched, event);
}

QFont SnackBar::messageFont() const {
    return AppTypography::bodyMedium().withWeight(look_.weight).font;
}

QSize SnackBar::sizeHint() const {
    const QFontMetrics metrics(messageFont());
    const int room = parentWidget()
                         ? std::min(look_.maxWidth, parentWidget()->width() - 2 * sideGap)
                         : look_.maxWidth;
    // A parent 400 wide leaves 400 - 32 = 368 for the bar and 328 for its text. The measured text
    // sets the final size, so a short message gets a narrow bar; the floor of 1 keeps the wrap
    // width positive in a tiny parent.
    const QRect text = metrics.boundingRect(QRect(0, 0, std::max(room - 2 * padX, 1), 1000),
                                            Qt::TextWordWrap | Qt::AlignCenter, text_);
    return {text.width() + 2 * padX, text.height() + 2 * padY};
}

void SnackBar::showMessage(const QString& text, int milliseconds) {
    text_ = text;
    // Placed before it is shown, so that it does not appear at an old position first.
    place();
    show();
    raise();
    update();
    // Starting a running timer restarts it, so a message that replaces another gets its full time.
    timer_->start(milliseconds);
}

void SnackBar::dismiss() {
    timer_->stop();
    hide();
}

int SnackBar::remainingMs() const { return timer_->remainingTime(); }

void SnackBar::setLook(const Look& look) {
    look_ = look;
    // A hidden bar only stores the look, since showMessage places it anyway.
    if (!isHidden()) place();
    update();
}

void SnackBar::place() {
    const QWidget* host = parentWidget();
    const QSize size = sizeHint();
    resize(size);
    const bool top = look_.edge == Qt::TopEdge;
    const int x = (host->width() - size.width()) / 2;
    const int atEdge = top ? topGap : host->height() - size.height() - bottomGap;
    // A notice covers no control: it moves away from its edge past those in its way, and stays at
    // its edge when the parent has no free room.
    const QList<QRect> controls = controlsIn(host, this);
    int y = atEdge;
    // Each move may land on another control, so the list is searched again from its start. In a
    // host 600 high, a bar 44 high starts at 532; a button whose top is 540 sends it to 540 - 44 -
    // 8 = 488. Every move leads further from the edge, so the loop ends at a free place or at the
    // host's bounds.
    for (bool moved = true; moved;) {
        moved = false;
        const QRect at(x, y, size.width(), size.height());
        for (const QRect& control : controls) {
            if (!control.intersects(at)) continue;
            y = top ? control.bottom() + 1 + controlGap : control.top() - size.height() - controlGap;
            moved = true;
            break;
        }
        if (y < 0 || y + size.height() > host->height()) {
            y = atEdge;
            break;
        }
    }
    move(x, y);
}

void SnackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look_.background.isValid() ? look_.background : AppColors::ink());
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    painter.setPen(AppColors::white());
    painter.setFont(messageFont());
    painter.drawText(rect().adjusted(padX, padY, -padX, -padY),
                     Qt::TextWordWrap | Qt::AlignCenter, text_);
}

}  // namespace dovrel
