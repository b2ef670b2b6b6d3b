/*
 * Lays out an icon beside a caption and a value inside a bordered box, and keeps the value label
 * so that valueLabel() can hand it out later.
 */
#include "shared/widgets/meta_card.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dovrel {

MetaCard::MetaCard(const QString& icon, const QString& label, const QString& value,
                   QWidget* parent)
    : DecoratedBox({AppColors::pageBackground(), AppColors::line(), 1, 12, {}}, parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* mark = new QLabel(this);
    mark->setPixmap(MaterialIcon::pixmap(icon, AppColors::brandOrange(), 22));
    row->addWidget(mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = new ElidedLabel(label, AppTypography::labelMedium().withColor(AppColors::muted()),
                                    this);
    value_ = new ElidedLabel(value, AppTypography::titleSmall().withWeight(QFont::Bold), this);
    texts->addWidget(caption);
    texts->addWidget(value_);
    // Only the texts stretch: 230 less 24 of margins, the 22 icon and the 10 gap leaves them 174.
    row->addLayout(texts, 1);
    // Cards side by side stay equally wide, however long their values are.
    setFixedWidth(230);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace dovrel
