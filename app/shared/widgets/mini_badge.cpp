/*
 * Draws a line of text over a rounded fill of the same colour at low opacity, in a box whose size
 * is fixed at construction.
 */
#include "shared/widgets/mini_badge.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

#include <QPainter>

#include <cmath>

namespace dovrel {

namespace {

constexpr int kWidth = 92;
constexpr int kPadY = 8;

AppTextStyle badgeText() {
    return AppTypography::bodyMedium().withWeight(800);
}

}  // namespace

MiniBadge::MiniBadge(const QString& text, const QColor& color, QWidget* parent)
    : QWidget(parent), text_(text), color_(color) {
    // paintEvent() measures and draws with the widget's font, so it must be the one sizeHint()
    // measures.
    setFont(badgeText().font);
    setFixedSize(sizeHint());
}

QSize MiniBadge::sizeHint() const {
    // Rounded up so the line is not cut: a line height of 20.3 gives 21 + 16 = 37.
    return {kWidth, static_cast<int>(std::ceil(badgeText().lineHeightPixels())) + 2 * kPadY};
}

void MiniBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::withAlpha(color_, 0.12));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    // The fill was drawn without a pen, and text needs one.
    painter.setPen(color_);
    const QString shown = fontMetrics().elidedText(text_, Qt::ElideRight, width());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shown);
}

}  // namespace dovrel
