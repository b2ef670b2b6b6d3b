#include "features/pos/presentation/pos_notice_banner.h"

#include "core/theme/app_typography.h"

namespace dovrel {

PosNoticeBanner::PosNoticeBanner(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("posNotice"));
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
    setStyleSheet(QStringLiteral("QLabel#posNotice { color: white; font-weight: 700;"
                                 " background: %1; border-radius: 12px; padding: 10px 18px; }")
                      .arg(isError ? QStringLiteral("#EF4444") : QStringLiteral("#E85D04")));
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
