/*
 * Narrows the shared pill to one stacked look with its own margins, fonts, border and radius. The
 * amount goes in through setValue once the base is built.
 */
#include "features/work_sessions/presentation/shift_summary_chip.h"

#include "core/theme/app_typography.h"

namespace dovrel {

namespace {

FigurePill::Look chipLook() {
    // Fields not overridden below keep the stacked arrangement's own values.
    FigurePill::Look look = FigurePill::lookOf(FigurePill::Arrangement::Stacked);
    look.margins = QMargins(12, 8, 12, 8);
    look.textSpacing = 2;
    look.label = AppTypography::labelMedium();
    look.value = AppTypography::titleMedium();
    look.border = 0.25;
    look.radius = 12;
    return look;
}

}  // namespace

ShiftSummaryChip::ShiftSummaryChip(const QString& label, const QString& amount,
                                   const QColor& color, QWidget* parent)
    : FigurePill(QString(), label, color, Arrangement::Stacked, chipLook(), parent) {
    setValue(amount);
}

}  // namespace dovrel
