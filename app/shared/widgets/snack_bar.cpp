#include "shared/widgets/snack_bar.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

#include <QEvent>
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

}  // namespace

SnackBar::SnackBar(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::hide);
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
    const QRect text = metrics.boundingRect(QRect(0, 0, std::max(room - 2 * padX, 1), 1000),
                                            Qt::TextWordWrap | Qt::AlignCenter, text_);
    return {text.width() + 2 * padX, text.height() + 2 * padY};
}

void SnackBar::showMessage(const QString& text, int milliseconds) {
    text_ = text;
    place();
    show();
    raise();
    update();
    timer_->start(milliseconds);
}

void SnackBar::dismiss() {
    timer_->stop();
    hide();
}

int SnackBar::remainingMs() const { return timer_->remainingTime(); }

void SnackBar::setLook(const Look& look) {
    look_ = look;
    if (!isHidden()) place();
    update();
}

void SnackBar::place() {
    const QWidget* host = parentWidget();
    const QSize size = sizeHint();
    resize(size);
    const int y = look_.edge == Qt::TopEdge ? topGap : host->height() - size.height() - bottomGap;
    move((host->width() - size.width()) / 2, y);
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
