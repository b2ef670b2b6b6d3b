/*
 * Paints a button whose fill, outline and icon colour follow its enabled, pressed, hover and focus
 * state, and runs the given action on a click.
 */
#include "shared/widgets/mini_icon_button.h"

#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"

#include <QPainter>

namespace dovrel {

MiniIconButton::MiniIconButton(const QString& icon, std::function<void()> action,
                               const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), iconName_(icon) {
    setFixedSize(48, 48);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(tooltip);
    // The button has no text, so assistive tools get the tooltip as its name.
    setAccessibleName(tooltip);
    // An empty std::function converts to false, which disables the button and leaves clicked()
    // unconnected.
    setEnabled(static_cast<bool>(action));
    if (action) connect(this, &QAbstractButton::clicked, this, [action] { action(); });
}

void MiniIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor brand = AppColors::brandOrange();
    qreal fill = 0.12;
    // Pressed is tested before hover, since the mouse is usually over a pressed button and the
    // hover tint would win.
    if (isEnabled() && isDown()) {
        fill = 0.24;
    } else if (isEnabled() && underMouse()) {
        fill = 0.18;
    }
    const bool focusRing = hasFocus() && isEnabled();
    const qreal penWidth = focusRing ? 2 : 1;
    // A stroke is centred on its path, so the box shrinks by half the pen: the 2 wide focus ring
    // insets by 1 and stays inside the widget.
    const QRectF box =
        QRectF(rect()).adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
    painter.setPen(QPen(focusRing ? brand : AppColors::withAlpha(brand, 0.16), penWidth));
    painter.setBrush(AppColors::withAlpha(brand, fill));
    painter.drawRoundedRect(box, 8, 8);

    QColor iconColor = AppColors::darkOrange();
    if (!isEnabled()) iconColor = AppColors::withAlpha(iconColor, 0.38);
    const QRectF iconRect(rect().center().x() - 11.5, rect().center().y() - 11.5, 24, 24);
    MaterialIcon::paint(painter, iconRect, iconName_, iconColor);
}

}  // namespace dovrel
