#include "features/pos/presentation/pos_notice_banner.h"

#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"

namespace dovrel {

PosNoticeBanner::PosNoticeBanner(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("posNotice"));
    setProperty("role", QStringLiteral("notice"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_.setSingleShot(true);
    timer_.setInterval(kShownMs);
    connect(&timer_, &QTimer::timeout, this, &PosNoticeBanner::hideNotice);
    hide();
}

void PosNoticeBanner::showNotice(const QString& text, bool isError) {
    timer_.stop();
    error_ = isError;
    setText(text);
    AppStyleSheet::setStyleProperty(this, "tone", isError ? QStringLiteral("error") : QString());
    place();
    show();
    raise();
    timer_.start();
}

void PosNoticeBanner::hideNotice() {
    timer_.stop();
    hide();
}

void PosNoticeBanner::place() {
    const QWidget* host = parentWidget();
    if (!host) return;
    const int width = qMin(kMaxWidth, host->width() - 32);
    setFixedWidth(qMax(width, 120));
    adjustSize();
    move((host->width() - this->width()) / 2, 12);
}

}  // namespace dovrel
