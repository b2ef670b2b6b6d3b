/*
 * Draws a rounded message box in one colour, with the text and optional icon as child labels.
 * setContent stores the colour and fills the labels; paintEvent later reads that colour for the
 * border and background.
 */
#include "features/settings/presentation/settings_tone_box.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_text_style.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace dovrel {

SettingsToneBox::SettingsToneBox(QWidget* parent) : QWidget(parent), color_(AppColors::muted()) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    icon_ = new QLabel(this);
    icon_->setFixedSize(22, 22);
    row->addWidget(icon_, 0, Qt::AlignTop);
    text_ = styledLabel(QString(), AppTypography::bodyMedium(), this);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(text_, 1);
}

void SettingsToneBox::setContent(const QString& text, const QColor& color, const QString& icon,
                                 bool bold, bool coloredText) {
    color_ = color;
    iconName_ = icon;
    // A hidden label takes no room in the row, so without an icon the text starts at the left or
    // right margin.
    icon_->setVisible(!icon.isEmpty());
    if (!icon.isEmpty()) icon_->setPixmap(MaterialIcon::pixmap(icon, color, 22));
    AppTextStyle style = AppTypography::bodyMedium();
    if (bold) style = style.withWeight(700);
    style.withColor(coloredText ? color : AppColors::ink()).applyTo(text_);
    text_->setText(text);
    // The box paints its own background, so a change of colour needs this repaint even when the
    // text stays the same.
    update();
}

QString SettingsToneBox::text() const { return text_->text(); }

void SettingsToneBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::withAlpha(color_, 0.30), 1));
    painter.setBrush(AppColors::withAlpha(color_, 0.08));
    // A one pixel line is centred on its path. Insetting by half a pixel, from 0.5 to 99.5 on a
    // width of 100, keeps the whole border inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace dovrel
