/*
 * Paints a one-line label centred in a rounded pill, and measures the widget from the same text
 * style it is painted in. The constructor sets the font that both the size hint and the painting
 * read, while the tone is turned into a background and text pair at each paint. With the fixed
 * size policy, a layout keeps the pill at its size hint.
 */
#include "core/widgets/app_badge.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

#include <QPainter>

#include <cmath>

namespace dovrel {

namespace {

constexpr int kPadX = 8;
constexpr int kPadY = 4;

AppTextStyle badgeText() {
    return AppTypography::labelSmall().withSize(10.5).withWeight(700);
}

}  // namespace

AppBadge::AppBadge(const QString& label, AppBadgeTone tone, QWidget* parent)
    : QWidget(parent), label_(label), tone_(tone) {
    setFont(badgeText().font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

AppBadge::Colors AppBadge::colors(AppBadgeTone tone) {
    switch (tone) {
        case AppBadgeTone::Neutral:
            return {AppColors::pageBackground(), AppColors::muted()};
        case AppBadgeTone::Accent:
            return {QColor::fromRgba(0xFFFFF4EC), AppColors::darkOrange()};
        case AppBadgeTone::Success:
            return {QColor::fromRgba(0xFFECFDF5), AppColors::green()};
        case AppBadgeTone::Warning:
            return {QColor::fromRgba(0xFFFFFBEB), AppColors::amber()};
        case AppBadgeTone::Danger:
            return {QColor::fromRgba(0xFFFEF2F2), AppColors::errorRed()};
        case AppBadgeTone::Info:
            return {QColor::fromRgba(0xFFEFF6FF), AppColors::blue()};
    }
    // Reached only by a value outside the enumerators, such as an index of 9 cast to the type.
    return colors(AppBadgeTone::Neutral);
}

QSize AppBadge::sizeHint() const {
    // Both measures are rounded up so that no fraction of a pixel is lost: an advance of 41.3
    // gives 42 + 16 = 58.
    const QFontMetricsF fm(font());
    const qreal lineHeight = badgeText().lineHeightPixels();
    return {static_cast<int>(std::ceil(fm.horizontalAdvance(label_))) + 2 * kPadX,
            static_cast<int>(std::ceil(lineHeight)) + 2 * kPadY};
}

void AppBadge::paintEvent(QPaintEvent*) {
    const Colors c = colors(tone_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 0.5 outline lies outside its path, so this inset keeps the whole stroke within
    // the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    const qreal radius = pill.height() / 2;
    painter.setPen(QPen(AppColors::withAlpha(c.text, 0.15), 0.5));
    painter.setBrush(c.background);
    painter.drawRoundedRect(pill, radius, radius);
    painter.setPen(c.text);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, label_);
}

}  // namespace dovrel
