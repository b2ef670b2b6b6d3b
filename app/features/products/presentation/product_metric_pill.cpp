/*
 * Builds a one-line figure with its icon, caption and value side by side, taking the tints of the
 * frame from the accent colour.
 */
#include "features/products/presentation/product_metric_pill.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dovrel {

// The value starts out empty and is filled through valueLabel(). It alone has a stretch factor, so
// it takes the width left by the icon and caption. The fixed vertical policy keeps a layout from
// making the pill taller than its size hint.
ProductMetricPill::ProductMetricPill(const QString& icon, const QString& label,
                                     const QColor& accent, QWidget* parent)
    : DecoratedBox({AppColors::withAlpha(accent, 0.08), AppColors::withAlpha(accent, 0.25), 1, 12,
                    {}},
                   parent) {
    auto* mark = new QLabel(this);
    mark->setPixmap(MaterialIcon::pixmap(icon, accent, 18));
    auto* caption = new QLabel(label, this);
    AppTypography::labelMedium().withColor(AppColors::muted()).applyTo(caption);
    value_ = new ElidedLabel(QString(), AppTypography::titleSmall().withWeight(800).withColor(accent),
                             this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(6);
    row->addWidget(mark);
    row->addWidget(caption);
    row->addWidget(value_, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

}  // namespace dovrel
