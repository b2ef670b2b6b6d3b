/*
 * Gives each shortage status its colour and draws the status pill, passing the painting itself to
 * the shared table cell painter. Set the painter's font before measuring and keep it for painting,
 * since both steps read it.
 */
#include "features/shortages/presentation/shortage_status_style.h"

#include "core/theme/app_colors.h"
#include "shared/widgets/table_cell_painter.h"

#include <QPainter>

namespace dovrel {

QColor shortageStatusColor(ShortageStatus status) {
    switch (status) {
        case ShortageStatus::fresh: return AppColors::brandOrange();
        case ShortageStatus::preparing: return AppColors::blue();
        case ShortageStatus::completed: return AppColors::green();
        case ShortageStatus::cancelled: return AppColors::errorRed();
    }
    // Reached only by a value outside the four named statuses.
    return AppColors::muted();
}

double shortagePillWidth(const QPainter& painter, const QString& text) {
    // The extra 20 is room beside the text, 10 at each end if centred.
    return painter.fontMetrics().horizontalAdvance(text) + 20;
}

void paintShortagePill(QPainter& painter, const QRectF& rect, const QString& text,
                       const QColor& color) {
    TableCellPainter::PillStyle style;
    style.font = painter.font();
    style.fill = AppColors::withAlpha(color, 0.12);
    style.text = color.darker(115);
    TableCellPainter::paintPill(painter, rect, text, style);
}

}  // namespace dovrel
