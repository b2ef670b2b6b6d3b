/*
 * Fills the widget with a diagonal dark gradient and then lays a transparent radial glow over it,
 * so the order of the two fills matters.
 */
#include "features/auth/presentation/login_backdrop.h"

#include "core/theme/app_colors.h"

#include <QPainter>

namespace dovrel {

void LoginBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient ground(rect().topLeft(), rect().bottomRight());
    ground.setColorAt(0, AppColors::ink().darker(170));
    ground.setColorAt(1, AppColors::ink());
    painter.fillRect(rect(), ground);
    // A faint glow of the brand colour behind the card.
    QRadialGradient glow(QRectF(rect()).center(), qMax(width(), height()) * 0.55);
    // Both stops share one colour and differ in alpha, so the glow fades out without a rim. In a
    // 1200 by 800 window it ends 660 pixels from the centre.
    glow.setColorAt(0, AppColors::withAlpha(AppColors::brandOrange(), 0.16));
    glow.setColorAt(1, AppColors::withAlpha(AppColors::brandOrange(), 0));
    painter.fillRect(rect(), glow);
}

}  // namespace dovrel
