/*
 * Lays out a framed tile with an icon beside a title and a value; the title is fixed at
 * construction, while the value lives in its label alone and is written and read back through it.
 */
#include "features/users/presentation/summary_tile.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/tinted_icon_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dovrel {

SummaryTile::SummaryTile(const QString& title, const QString& icon, const QColor& tone,
                         QWidget* parent)
    : DecoratedBox(AppSurface::surfaceDecoration(), parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(new TintedIconTile(icon, tone, 40, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ElidedLabel(
        title, AppTypography::bodySmall().withColor(AppColors::muted()).withWeight(QFont::Bold),
        this));
    // Starts out empty until setValue is called. The header gives this pointer no initial value,
    // so it must be set here before either accessor can be used.
    value_ = new ElidedLabel(QString(),
                             AppTypography::titleLarge().withWeight(QFont::Black), this);
    texts->addWidget(value_);
    row->addLayout(texts, 1);
}

void SummaryTile::setValue(const QString& value) { value_->setText(value); }

QString SummaryTile::value() const { return value_->text(); }

}  // namespace dovrel
