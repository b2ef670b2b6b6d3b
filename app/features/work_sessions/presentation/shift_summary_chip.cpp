#include "features/work_sessions/presentation/shift_summary_chip.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dovrel {

namespace {
BoxDecoration chipDecoration(const QColor& color) {
    BoxDecoration d;
    d.fill = AppColors::withAlpha(color, 0.08);
    d.border = AppColors::withAlpha(color, 0.25);
    d.borderWidth = 1;
    d.radius = 12;
    return d;
}
}  // namespace

ShiftSummaryChip::ShiftSummaryChip(const QString& label, const QString& amount, const QColor& color,
                                   QWidget* parent)
    : DecoratedBox(chipDecoration(color), parent) {
    auto* caption = new QLabel(label, this);
    caption->setTextFormat(Qt::PlainText);
    AppTypography::labelMedium().applyTo(caption);

    amount_ = new QLabel(amount, this);
    amount_->setTextFormat(Qt::PlainText);
    AppTypography::titleMedium().withColor(color).applyTo(amount_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    column->addWidget(caption);
    column->addWidget(amount_);
}

QString ShiftSummaryChip::amount() const { return amount_->text(); }

}  // namespace dovrel
