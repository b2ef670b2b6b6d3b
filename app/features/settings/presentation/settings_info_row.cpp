#include "features/settings/presentation/settings_info_row.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_text_style.h"
#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dovrel {

SettingsInfoRow::SettingsInfoRow(const QString& label, QWidget* parent)
    : QWidget(parent), color_(AppColors::ink()) {
    // Styled by a property: the sections name each row for themselves.
    setProperty("settingsInfoRow", true);
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(styledLabel(label, AppTypography::labelLarge().withColor(AppColors::muted()), this));
    value_ = styledLabel(QString(), AppTypography::titleSmall().withWeight(800), this);
    value_->setObjectName(QStringLiteral("settingsInfoValue"));
    // At the row's end whatever the value's own direction (an address or a date is Latin).
    value_->setAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight) |
                         Qt::AlignAbsolute | Qt::AlignVCenter);
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(value_, 1);
}

void SettingsInfoRow::setValue(const QString& value, const QColor& color) {
    value_->setText(value);
    if (color != color_) {
        color_ = color;
        AppTypography::titleSmall().withWeight(800).withColor(color).applyTo(value_);
    }
}

QString SettingsInfoRow::value() const { return value_->text(); }

}  // namespace dovrel
