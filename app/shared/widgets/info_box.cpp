/*
 * Stacks a small caption over a larger value inside a decorated box. The value label is kept and
 * handed out, so the owner can change the text later.
 */
#include "shared/widgets/info_box.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dovrel {

InfoBox::InfoBox(const QString& label, const QString& value, QWidget* parent)
    : DecoratedBox({AppColors::withAlpha(AppColors::brandOrange(), 0.05), AppColors::line(), 1, 12,
                    {}},
                   parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(4);
    auto* caption = new QLabel(label, this);
    AppTypography::labelMedium().withColor(AppColors::muted()).applyTo(caption);
    value_ = new QLabel(value, this);
    AppTypography::bodyLarge().withWeight(QFont::DemiBold).applyTo(value_);
    value_->setWordWrap(true);
    // Lets the user select the value with the mouse and copy it, which a plain label does not
    // allow.
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(caption);
    column->addWidget(value_);
}

}  // namespace dovrel
