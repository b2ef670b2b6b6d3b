/*
 * Shows a label and a value in a stacked pill whose colour follows the tone of the state it was
 * last given. It starts grey and empty, and setPill replaces the label, value and colour together.
 */
#include "features/settings/presentation/settings_state_pill.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

namespace dovrel {

namespace {

FigurePill::Look pillLook() {
    FigurePill::Look look = FigurePill::lookOf(FigurePill::Arrangement::Stacked);
    look.margins = QMargins(16, 8, 16, 8);
    look.value = AppTypography::titleSmall().withWeight(800);
    look.fill = 0.10;
    look.border = 0.35;
    look.radius = 16;
    return look;
}

// Grey leaves the switch and shares the final return, so a value outside the three tones is muted
// too.
QColor colorOf(SettingsPillState::Tone tone) {
    switch (tone) {
        case SettingsPillState::Tone::green: return AppColors::green();
        case SettingsPillState::Tone::orange: return AppColors::brandOrange();
        case SettingsPillState::Tone::grey: break;
    }
    return AppColors::muted();
}

}  // namespace

SettingsStatePill::SettingsStatePill(QWidget* parent)
    : FigurePill(QString(), QString(), colorOf(SettingsPillState::Tone::grey),
                 Arrangement::Stacked, pillLook(), parent) {
    setObjectName(QStringLiteral("settingsStatePill"));
    setValue(QString());
    setMinimumWidth(130);
}

// Keeps a copy, so pill() still answers after the caller's state is gone.
void SettingsStatePill::setPill(const SettingsPillState& pill) {
    pill_ = pill;
    setLabel(pill.label);
    setValue(pill.value, colorOf(pill.tone));
}

}  // namespace dovrel
