/*
 * Paints a count over the corner of an ordinary tool button. setPending stores the finished text
 * and asks for a repaint, and paintEvent draws what is stored, so an empty text leaves the plain
 * bell.
 */
#include "features/dashboard/presentation/header_notification_button.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/material_icon.h"
#include "features/dashboard/application/sync_chip_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace dovrel {

HeaderNotificationButton::HeaderNotificationButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("headerNotifications"));
    setFixedSize(42, 42);
    setIcon(MaterialIcon::icon(QStringLiteral("notifications"), AppColors::ink(),
                               MaterialIconStyle::Rounded));
    setIconSize(QSize(22, 22));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
}

void HeaderNotificationButton::setPending(int count) {
    badge_ = SyncChipText::badge(count);
    update();
}

void HeaderNotificationButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (badge_.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = AppFonts::font(9, QFont::Bold);
    // 4 px of room on both sides of the text, and never narrower than the height of 16: a 6 px
    // text gives a 16 px circle, an 18 px text a 26 px pill.
    const int w = qMax(16, QFontMetrics(font).horizontalAdvance(badge_) + 8);
    // Mirrored for right to left: a 16 px badge starts at x = 26 in one direction and at x = 0 in
    // the other.
    const QRect badge = QStyle::visualRect(layoutDirection(), rect(), QRect(42 - w, 0, w, 16));
    QPainterPath pill;
    pill.addRoundedRect(QRectF(badge), 8, 8);
    painter.fillPath(pill, AppColors::errorRed());
    painter.setFont(font);
    painter.setPen(AppColors::white());
    painter.drawText(badge, Qt::AlignCenter, badge_);
}

}  // namespace dovrel
