/*
 * Fills a bordered, rounded box with an icon, a caption and a value. The value label is itself the
 * store of the value: setValue writes its text and value() reads it back, so there is no second
 * copy to keep in step.
 */
#include "features/work_sessions/presentation/shift_info_tile.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dovrel {

namespace {
BoxDecoration tileDecoration() {
    BoxDecoration d;
    d.fill = AppColors::pageBackground();
    d.border = AppColors::line();
    d.borderWidth = 1;
    d.radius = 12;
    return d;
}
}  // namespace

ShiftInfoTile::ShiftInfoTile(const QString& iconName, const QString& label, const QString& value,
                             QWidget* parent)
    : DecoratedBox(tileDecoration(), parent) {
    auto* icon = new QLabel(this);
    icon->setPixmap(MaterialIcon::pixmap(iconName, AppColors::brandOrange(), 20));
    // Same side as the pixmap above, so the layout neither stretches nor squeezes the icon.
    icon->setFixedSize(20, 20);

    // Callers pass the bare label; the colon and space are added here, so "X" shows as "X: ".
    auto* caption = new QLabel(label + QStringLiteral(": "), this);
    caption->setTextFormat(Qt::PlainText);
    AppTypography::bodyMedium().applyTo(caption);

    value_ = new QLabel(value, this);
    value_->setTextFormat(Qt::PlainText);
    AppTypography::titleMedium().applyTo(value_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);
    row->addWidget(icon);
    row->addWidget(caption);
    row->addStretch(1);
    row->addWidget(value_);
}

void ShiftInfoTile::setValue(const QString& value) { value_->setText(value); }

QString ShiftInfoTile::value() const { return value_->text(); }

}  // namespace dovrel
