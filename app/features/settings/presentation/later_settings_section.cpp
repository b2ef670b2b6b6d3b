/*
 * Fills a settings section with one fixed, muted line of text. It takes no container and watches
 * no state, so the constructor does all the work and nothing needs refreshing afterwards.
 */
#include "features/settings/presentation/later_settings_section.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dovrel {

LaterSettingsSection::LaterSettingsSection(const QString& title, const QString& description,
                                           QWidget* parent)
    : SettingsSectionFrame(title, description, parent) {
    QLabel* later = styledLabel(QStringLiteral("هذا القسم قيد الإعداد ويصل مع تحديث قادم."),
                                AppTypography::bodyLarge().withColor(AppColors::muted()), card());
    later->setObjectName(QStringLiteral("settingsLater"));
    later->setWordWrap(true);
    body()->addWidget(later);
}

}  // namespace dovrel
