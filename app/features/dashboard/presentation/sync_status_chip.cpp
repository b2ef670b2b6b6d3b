/*
 * Shows the sync status as an icon with a small dot for the offline switch. setState turns the
 * status into an icon name and a tooltip through SyncChipText, and paintEvent lets the tool button
 * draw itself before adding the dot on top.
 */
#include "features/dashboard/presentation/sync_status_chip.h"

#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "features/dashboard/application/sync_chip_text.h"

#include <QPainter>
#include <QStyle>

namespace dovrel {

SyncStatusChip::SyncStatusChip(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("headerSyncChip"));
    setFixedSize(42, 42);
    setIconSize(QSize(22, 22));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
}

void SyncStatusChip::setState(bool offlineMode, SyncRuntimeStatus status, const QString& label) {
    offline_ = offlineMode;
    label_ = label;
    const QString name = SyncChipText::iconName(offlineMode, status);
    // The icon is made again only when its name changes, so repeated updates with the same status
    // cost little.
    if (name != iconName_) {
        iconName_ = name;
        setIcon(MaterialIcon::icon(name, AppColors::ink(), MaterialIconStyle::Rounded));
    }
    setToolTip(SyncChipText::tooltip(offlineMode, label));
    update();
}

void SyncStatusChip::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::white(), 1.5));
    painter.setBrush(offline_ ? QColor::fromRgb(0xFFD6D6) : QColor::fromRgb(0x5CFF8F));
    // The upper corner at the chip's end.
    painter.drawEllipse(QStyle::visualRect(layoutDirection(), rect(), QRect(30, 4, 9, 9)));
}

}  // namespace dovrel
