/*
 * Paints one sidebar link whose colours glide between idle and selected. setSelected flips the
 * flag at once and starts a 140 ms fade; each step of it stores its value in shade_ and asks for a
 * repaint, and paintEvent mixes the colours from that value. The bold font and the accent bar go
 * by the flag instead, so they switch at once while the colours are still moving.
 */
#include "features/dashboard/presentation/sidebar_item.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/material_icon.h"
#include "features/dashboard/presentation/sidebar_palette.h"
#include "shared/navigation/app_sections.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVariantAnimation>

namespace dovrel {

SidebarItem::SidebarItem(AppSection section, const QString& title, bool dense, QWidget* parent)
    : QAbstractButton(parent), section_(section), dense_(dense) {
    setText(title);
    setToolTip(title);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);  // repaints on hover
    setFixedHeight(dense ? 34 : 42);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(140);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shade_ = value.toReal();
        update();
    });
}

void SidebarItem::setSelected(bool selected) {
    // A repeated call with the same value returns here, so refreshing the selection of a whole
    // list does not restart the fades.
    if (selected == selected_) return;
    selected_ = selected;
    fade_->stop();
    // Starting from the present shade lets a link deselected in mid-fade, say at 0.4, go back from
    // 0.4 without flashing to full colour first.
    fade_->setStartValue(shade_);
    fade_->setEndValue(selected ? 1.0 : 0.0);
    fade_->start();
}

QSize SidebarItem::sizeHint() const { return {160, dense_ ? 34 : 42}; }

void SidebarItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();
    // Blends each channel in a straight line by shade_. From idle to accent, red runs from 107 to
    // 255, so a shade of 0.5 gives about 181.
    const auto mix = [this](const QColor& from, const QColor& to) {
        return QColor::fromRgbF(
            static_cast<float>(from.redF() + (to.redF() - from.redF()) * shade_),
            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * shade_),
            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * shade_));
    };
    const QColor colour = mix(SidebarPalette::idle(), SidebarPalette::accent());
    // The background is still needed after deselection until the shade is back at 0, so the test
    // is on the shade and not on the flag.
    if (shade_ > 0 || underMouse()) {
        QPainterPath path;
        path.addRoundedRect(QRectF(area), 10, 10);
        // Hover changes only the colour the fade starts from; at a shade of 1 the mix is all
        // selected background and hover no longer shows.
        const QColor rest = underMouse() ? AppColors::lightLine() : AppColors::white();
        painter.fillPath(path, mix(rest, SidebarPalette::selectedBackground()));
    }
    // Laid out left to right, then mirrored for a right-to-left sidebar.
    const auto visual = [&](const QRect& r) {
        return QStyle::visualRect(layoutDirection(), area, r);
    };
    const int iconSize = dense_ ? 15 : 17;
    const QRect iconRect(12, (area.height() - iconSize) / 2, iconSize, iconSize);
    const AppSectionIcon icon = AppSections::icon(section_);
    MaterialIcon::paint(painter, visual(iconRect), icon.name, colour,
                        icon.style == AppSectionIcon::Style::rounded ? MaterialIconStyle::Rounded
                                                                     : MaterialIconStyle::Outlined);
    // A dense icon covers x 12 to 26, so its text starts at 36; a plain one ends at 28 and its
    // text starts at 38.
    const int textStart = iconRect.right() + 10;
    const QRect textRect(textStart, 0, area.width() - textStart - 10, area.height());
    QFont font = AppFonts::font(dense_ ? 11 : 13, selected_ ? QFont::Bold : QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(colour);
    // The width is measured with the weight in use, as bold text is cut sooner. The full title
    // stays readable in the tooltip.
    const QString shown =
        QFontMetrics(font).elidedText(text(), Qt::ElideRight, textRect.width());
    painter.drawText(visual(textRect), Qt::AlignVCenter | Qt::AlignLeading, shown);
    if (selected_) {
        const QRect bar(area.width() - 2, 8, 2, area.height() - 16);
        painter.fillRect(visual(bar), SidebarPalette::accent());
    }
}

}  // namespace dovrel
