/*
 * Arranges an icon tile and a two-line text column inside a decorated box. Only the value changes
 * after construction; until the owner sets one, the card reads "0". The colour goes to the tile
 * alone, so the value keeps its own style.
 */
#include "shared/widgets/figure_card.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/tinted_icon_tile.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dovrel {

FigureCard::FigureCard(const QString& icon, const QString& label, const QColor& color,
                       QWidget* parent)
    : DecoratedBox({AppColors::white(), AppColors::line(), 1, 14, {}}, parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(new TintedIconTile(icon, color, 44, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    value_ = styledLabel(QStringLiteral("0"), AppTypography::titleLarge().withWeight(QFont::ExtraBold),
                         this);
    value_->setObjectName(QStringLiteral("figureValue"));
    label_ = styledLabel(label, AppTypography::labelMedium().withColor(AppColors::muted()), this);
    texts->addWidget(value_);
    texts->addWidget(label_);
    row->addLayout(texts, 1);
    // The height stays at the size hint, so a taller layout does not stretch the card, while its
    // width may grow or shrink.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FigureCard::setValue(const QString& text) { value_->setText(text); }

QString FigureCard::valueText() const { return value_->text(); }

QString FigureCard::label() const { return label_->text(); }

}  // namespace dovrel
