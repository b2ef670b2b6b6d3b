#include "features/users/presentation/metric_pill.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

namespace dovrel {

namespace {

FigurePill::Look pillLook() {
    FigurePill::Look look = FigurePill::lookOf(FigurePill::Arrangement::Stacked);
    // A label's line is a pixel taller than its font: the pill keeps its 8 px above and below.
    look.margins = QMargins(14, 7, 14, 7);
    look.label = AppTypography::labelSmall().withColor(AppColors::muted());
    look.value = AppTypography::titleMedium().withWeight(QFont::ExtraBold);
    look.valueOverLabel = true;
    look.ground = AppColors::pageBackground();
    look.outline = AppColors::line();
    look.radius = 11.5;  // 12 at the outer edge of its line
    return look;
}

}  // namespace

MetricPill::MetricPill(const QString& label, const QString& value, QWidget* parent)
    : FigurePill(QString(), label, AppColors::ink(), Arrangement::Stacked, pillLook(), parent) {
    setValue(value);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

}  // namespace dovrel
