/*
 * Paints the clickable row that heads the reports entry: a chart icon, the caption and an arrow.
 * The row holds no logic of its own for opening; its owner listens to clicked and sets the two
 * flags, each of which asks for a repaint. paintEvent derives everything from those flags and the
 * hover state, laying the parts out left to right and mirroring each rectangle for a right-to-left
 * layout.
 */
#include "features/dashboard/presentation/reports_header_row.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/material_icon.h"
#include "features/dashboard/presentation/sidebar_palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace dovrel {

ReportsHeaderRow::ReportsHeaderRow(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("sidebarReportsHeader"));
    setText(QStringLiteral("التقارير"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);  // repaints on hover
    setFixedHeight(42);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ReportsHeaderRow::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    update();
}

void ReportsHeaderRow::setOpen(bool open) {
    open_ = open;
    update();
}

void ReportsHeaderRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();
    const QColor colour = highlighted_ ? SidebarPalette::accent() : SidebarPalette::idle();
    if (highlighted_) {
        QPainterPath path;
        // A pen one pixel wide straddles its path, so the half-pixel inset keeps the whole outline
        // inside the widget.
        path.addRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.fillPath(path, SidebarPalette::selectedBackground());
        painter.setPen(QPen(AppColors::withAlpha(SidebarPalette::accent(), 0.35), 1));
        painter.drawPath(path);
    } else if (underMouse()) {
        QPainterPath path;
        path.addRoundedRect(QRectF(area), 10, 10);
        painter.fillPath(path, AppColors::lightLine());
    }
    // Mirrors a rectangle within the row when the layout runs right to left: in a row 160 wide,
    // the icon at x 12 with width 17 moves to x 131.
    const auto visual = [&](const QRect& r) {
        return QStyle::visualRect(layoutDirection(), area, r);
    };
    const QRect iconRect(12, (area.height() - 17) / 2, 17, 17);
    MaterialIcon::paint(painter, visual(iconRect), QStringLiteral("bar_chart"), colour,
                        MaterialIconStyle::Rounded);
    const QRect arrowRect(area.width() - 30, (area.height() - 18) / 2, 18, 18);
    // Half a turn while open.
    MaterialIcon::paint(painter, visual(arrowRect),
                        open_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                        colour, MaterialIconStyle::Rounded);
    // QRect::right() is the last column inside the icon, here 28, so the text starts at 38. In a
    // row 160 wide the arrow starts at 130, which leaves the text 130 - 38 - 4 = 88.
    const int textStart = iconRect.right() + 10;
    const QRect textRect(textStart, 0, arrowRect.left() - textStart - 4, area.height());
    painter.setFont(AppFonts::font(13, highlighted_ ? QFont::Bold : QFont::DemiBold));
    painter.setPen(colour);
    painter.drawText(visual(textRect), Qt::AlignVCenter | Qt::AlignLeading, text());
    if (highlighted_) {
        painter.fillRect(visual(QRect(area.width() - 2, 8, 2, area.height() - 16)),
                         SidebarPalette::accent());
    }
}

}  // namespace dovrel
