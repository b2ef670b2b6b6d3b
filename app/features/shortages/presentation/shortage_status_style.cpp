#include "features/shortages/presentation/shortage_status_style.h"

#include "core/theme/app_colors.h"

#include <QPainter>

namespace dovrel {

QColor shortageStatusColor(ShortageStatus status) {
    switch (status) {
        case ShortageStatus::fresh: return AppColors::brandOrange();
        case ShortageStatus::preparing: return AppColors::blue();
        case ShortageStatus::completed: return AppColors::green();
        case ShortageStatus::cancelled: return AppColors::errorRed();
    }
    return AppColors::muted();
}

double shortagePillWidth(const QPainter& painter, const QString& text) {
    return painter.fontMetrics().horizontalAdvance(text) + 20;
}

void paintShortagePill(QPainter& painter, const QRectF& rect, const QString& text,
                       const QColor& color) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::withAlpha(color, 0.12));
    painter.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter.setPen(color.darker(115));
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace dovrel
