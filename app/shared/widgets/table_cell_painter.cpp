#include "shared/widgets/table_cell_painter.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"

#include <QPainter>
#include <QStyle>

namespace dovrel {

QRect TableCellPainter::actionRect(const QRect& cell, int position,
                                   Qt::LayoutDirection direction) {
    const QRect logical(cell.left() + padding + position * (actionSize + actionGap),
                        cell.center().y() - actionSize / 2 + 1, actionSize, actionSize);
    return QStyle::visualRect(direction, cell, logical);
}

std::optional<int> TableCellPainter::actionAt(const QRect& cell, const QPoint& pos, int count,
                                              Qt::LayoutDirection direction) {
    for (int i = 0; i < count; ++i) {
        if (actionRect(cell, i, direction).contains(pos)) return i;
    }
    return std::nullopt;
}

void TableCellPainter::paintActions(QPainter& painter, const QRect& cell,
                                    const QList<Action>& actions, Qt::LayoutDirection direction) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < actions.size(); ++i) {
        const Action& action = actions.at(i);
        const QRect box = actionRect(cell, i, direction);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::withAlpha(action.tone, action.enabled ? 0.10 : 0.04));
        painter.drawRoundedRect(QRectF(box), 8, 8);
        MaterialIcon::paint(painter, QRectF(box).adjusted(7, 7, -7, -7), action.icon,
                            action.enabled ? action.tone : AppColors::withAlpha(action.tone, 0.38));
    }
    painter.restore();
}

int TableCellPainter::paintPill(QPainter& painter, const QRect& area, int offset,
                                const QString& text, const QColor& fill, const QColor& textColor,
                                Qt::LayoutDirection direction) {
    const QFont font = AppTypography::labelSmall().withSize(10.5).withWeight(QFont::Bold).font;
    const QFontMetrics metrics(font);
    const QRect logical(area.left() + offset, area.center().y() - (metrics.height() + 8) / 2,
                        metrics.horizontalAdvance(text) + 16, metrics.height() + 8);
    const QRect pill = QStyle::visualRect(direction, area, logical);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::withAlpha(textColor, 0.15), 0.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(pill), pill.height() / 2.0, pill.height() / 2.0);
    paintLine(painter, pill, font, textColor, text, Qt::AlignCenter);
    painter.restore();
    return logical.width();
}

void TableCellPainter::paintLine(QPainter& painter, const QRect& rect, const QFont& font,
                                 const QColor& color, const QString& text,
                                 Qt::Alignment alignment) {
    painter.setFont(font);
    painter.setPen(color);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, static_cast<int>(alignment | Qt::TextSingleLine), shown);
}

}  // namespace dovrel
