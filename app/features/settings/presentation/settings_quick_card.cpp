/*
 * Lays out an icon tile beside three lines of text and hands the result to the surface it derives
 * from. The title is fixed at construction, while the value and subtitle start empty and are
 * filled by setTexts, which the owner calls again whenever its data changes.
 */
#include "features/settings/presentation/settings_quick_card.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/tinted_icon_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dovrel {

SettingsQuickCard::SettingsQuickCard(const QString& title, const QString& icon,
                                     const QColor& accent, QWidget* parent)
    : AppSurface(nullptr, QMargins(16, 14, 16, 14), parent) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new TintedIconTile(icon, accent, 48, content), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ElidedLabel(
        title, AppTypography::labelMedium().withWeight(700).withColor(AppColors::muted()), content));
    value_ = new ElidedLabel(QString(), AppTypography::titleLarge().withWeight(800), content);
    value_->setObjectName(QStringLiteral("quickCardValue"));
    texts->addWidget(value_);
    subtitle_ =
        new ElidedLabel(QString(), AppTypography::bodySmall().withColor(AppColors::muted()), content);
    subtitle_->setObjectName(QStringLiteral("quickCardSubtitle"));
    texts->addWidget(subtitle_);
    // The text column takes all the width the icon leaves.
    row->addLayout(texts, 1);
    setChild(content);
}

// Both lines are replaced together, so an empty string clears its line.
void SettingsQuickCard::setTexts(const QString& value, const QString& subtitle) {
    value_->setText(value);
    subtitle_->setText(subtitle);
}

QString SettingsQuickCard::value() const { return value_->text(); }
QString SettingsQuickCard::subtitle() const { return subtitle_->text(); }

}  // namespace dovrel
