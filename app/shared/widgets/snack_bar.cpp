#include "shared/widgets/snack_bar.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace dovrel {

namespace {

constexpr int padX = 20;
constexpr int padY = 12;
constexpr int maxWidth = 640;

QFont messageFont() { return AppTypography::bodyMedium().withWeight(QFont::DemiBold).font; }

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

QSize SnackBar::sizeHint() const {
    const QFontMetrics metrics(messageFont());
    const int room = parentWidget() ? std::min(maxWidth, parentWidget()->width() - 32) : maxWidth;
    const QRect text = metrics.boundingRect(QRect(0, 0, room - 2 * padX, 1000),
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

void SnackBar::place() {
    const QWidget* host = parentWidget();
    const QSize size = sizeHint();
    resize(size);
    move((host->width() - size.width()) / 2, host->height() - size.height() - 24);
}

void SnackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::ink());
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    painter.setPen(AppColors::white());
    painter.setFont(messageFont());
    painter.drawText(rect().adjusted(padX, padY, -padX, -padY),
                     Qt::TextWordWrap | Qt::AlignCenter, text_);
}

}  // namespace dovrel
