/*
 * Paints a pill of fixed height with a dot and one line of text, as wide as the text needs. The
 * constructor puts the style's font on the widget, and both the size hint and the painter read it
 * from there, so the text is measured in the font it is drawn in.
 */
#include "features/auth/presentation/server_status_pill.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace dovrel {

namespace {

constexpr int kPaddingX = 12;
constexpr int kDot = 8;
constexpr int kGap = 8;
constexpr int kHeight = 28;

// Built on the first call rather than at program start, then shared by the pills.
const AppTextStyle& pillText() {
    static const AppTextStyle style =
        AppTypography::labelMedium().withColor(AppColors::green().darker(140));
    return style;
}

}  // namespace

ServerStatusPill::ServerStatusPill(QString text, QWidget* parent)
    : QWidget(parent), text_(std::move(text)) {
    setFont(pillText().font);
}

QSize ServerStatusPill::sizeHint() const {
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text_);
    // A text 60 wide gives 24 + 8 + 8 + 60 = 100.
    return {kPaddingX * 2 + kDot + kGap + textWidth, kHeight};
}

void ServerStatusPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards keeps the outline, 1 wide, from being cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::withAlpha(AppColors::green(), 0.35), 1));
    painter.setBrush(AppColors::withAlpha(AppColors::green(), 0.10));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    // The dot leads: at the right edge when the text runs right to left.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal dotX = rtl ? width() - kPaddingX - kDot : kPaddingX;
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::green());
    painter.drawEllipse(QRectF(dotX, (height() - kDot) / 2.0, kDot, kDot));

    // At a width of 100 the text gets 60, from 28 when it runs left to right and from 12
    // otherwise.
    const QRect textRect =
        rtl ? QRect(kPaddingX, 0, width() - 2 * kPaddingX - kDot - kGap, height())
            : QRect(kPaddingX + kDot + kGap, 0, width() - 2 * kPaddingX - kDot - kGap, height());
    painter.setPen(pillText().color);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignAbsolute | Qt::AlignHCenter, text_);
}

}  // namespace dovrel
