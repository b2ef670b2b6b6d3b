/*
 * Arranges optional leading and trailing widgets around a title column and a run of chips, sharing
 * the free width by stretch factors.
 */
#include "shared/widgets/mini_list_tile_card.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dovrel {

MiniListTileCard::MiniListTileCard(QWidget* leading, const QString& title, const QString& subtitle,
                                   const QList<QWidget*>& chips, QWidget* trailing, QWidget* parent)
    : DecoratedBox({AppColors::pageBackground(), AppColors::line(), 1, 12, {}}, parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    // No general spacing, so the gap of 12 appears only along with a leading widget.
    row->setSpacing(0);
    if (leading != nullptr) {
        row->addWidget(leading);
        row->addSpacing(12);
    }

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(new ElidedLabel(title, AppTypography::titleMedium().withWeight(900), this));
    text->addWidget(new ElidedLabel(subtitle, AppTypography::bodySmall().withWeight(700), this));
    // Three shares against one for each chip: with two chips, 500 to share splits into 300, 100
    // and 100, as far as minimum sizes allow.
    row->addLayout(text, 3);

    // Each chip gets an equal share of what the title column leaves.
    for (QWidget* chip : chips) {
        auto* cell = new QHBoxLayout;
        // Centring keeps the chip from being stretched to fill its share.
        cell->addWidget(chip, 0, Qt::AlignCenter);
        row->addLayout(cell, 1);
    }
    if (trailing != nullptr) row->addWidget(trailing);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

}  // namespace dovrel
