#include "features/settings/presentation/settings_state_pill.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/elided_label.h"

#include <QPainter>
#include <QVBoxLayout>

namespace dovrel {

SettingsStatePill::SettingsStatePill(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsStatePill"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(0);
    label_ = new ElidedLabel(QString(), AppTypography::labelSmall().withColor(AppColors::muted()), this);
    value_ = new ElidedLabel(QString(), AppTypography::titleSmall().withWeight(800), this);
    column->addWidget(label_);
    column->addWidget(value_);
    setMinimumWidth(130);
}

QColor SettingsStatePill::color() const {
    switch (pill_.tone) {
        case SettingsPillState::Tone::green: return AppColors::green();
        case SettingsPillState::Tone::orange: return AppColors::brandOrange();
        case SettingsPillState::Tone::grey: break;
    }
    return AppColors::muted();
}

void SettingsStatePill::setPill(const SettingsPillState& pill) {
    pill_ = pill;
    label_->setText(pill.label);
    value_->setText(pill.value);
    value_->setTextStyle(AppTypography::titleSmall().withWeight(800).withColor(color()));
    update();
}

void SettingsStatePill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::withAlpha(color(), 0.35), 1));
    painter.setBrush(AppColors::withAlpha(color(), 0.10));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, 16, 16);
}

}  // namespace dovrel
