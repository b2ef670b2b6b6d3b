/*
 * Stacks a wrapping label over an accented value in a bordered box, and keeps the value label for
 * valueLabel() to return.
 */
#include "shared/widgets/mini_summary_card.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/elided_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dovrel {

MiniSummaryCard::MiniSummaryCard(const QString& label, const QString& value, const QColor& accent,
                                 QWidget* parent)
    : DecoratedBox({AppColors::white(), AppColors::line(), 0.5, 12, {}}, parent) {
    auto* labelText = new QLabel(label, this);
    AppTypography::bodyMedium().withWeight(700).applyTo(labelText);
    // A long label grows downwards instead of forcing the card wider.
    labelText->setWordWrap(true);
    labelText->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    value_ =
        new ElidedLabel(value, AppTypography::titleLarge().withWeight(900).withColor(accent), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(4);
    layout->addWidget(labelText);
    layout->addWidget(value_);
    // The width follows the surrounding layout, while the height stays at what the contents ask
    // for.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

}  // namespace dovrel
