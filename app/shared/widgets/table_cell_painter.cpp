/*
 * Stateless measuring and painting for item delegates, which work with rectangles instead of child
 * widgets. Geometry is worked out left to right and then mirrored with QStyle::visualRect inside
 * its cell, area or content box. Each size function uses the same font and constants as its
 * painting counterpart, and hit testing uses the same rectangles as the icon buttons, so a change
 * to one side must be made to the other. Badges and outlined buttons both end in the paintPill
 * that takes a PillStyle.
 */
#include "shared/widgets/table_cell_painter.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/ltr_text.h"
#include "core/widgets/app_badge.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace dovrel {

// Button 0 starts 8 from the cell's leading edge and button 1 at 8 + 36 = 44. In a cell 100 wide
// that begins at 0, button 0 covers 8 to 39, or 60 to 91 once mirrored.
QRect TableCellPainter::actionRect(const QRect& cell, int position,
                                   Qt::LayoutDirection direction) {
    // QRect::center() rounds down for even heights, which the + 1 makes up for: in a cell 44 high
    // the centre is 21, so the top is 21 - 16 + 1 = 6, with 6 left below.
    const QRect logical(cell.left() + padding + position * (actionSize + actionGap),
                        cell.center().y() - actionSize / 2 + 1, actionSize, actionSize);
    return QStyle::visualRect(direction, cell, logical);
}

// Tests the very rectangles paintActions draws, so cell, count and direction must be those used
// for painting. A point in the gap between two buttons, or in the padding, gives nullopt. Disabled
// buttons are reported too, as nothing here knows their state.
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
        // An inset of 7 on each side leaves an 18 by 18 icon in the 32 by 32 button.
        MaterialIcon::paint(painter, QRectF(box).adjusted(7, 7, -7, -7), action.icon,
                            action.enabled ? action.tone : AppColors::withAlpha(action.tone, 0.38));
    }
    painter.restore();
}

namespace {

// Shared by pillWidth and the pill painting; a different font in either would make the pill too
// wide or cut its text.
QFont pillFont() { return AppTypography::labelSmall().withSize(10.5).withWeight(QFont::Bold).font; }

QFont buttonFont() { return AppTypography::labelLarge().withWeight(QFont::Bold).font; }

constexpr int buttonPadding = 12;
constexpr int outlinedPadding = 14;
constexpr int buttonIcon = 18;
constexpr int buttonGap = 6;

}  // namespace

// The 16 is 8 at each end, as the text is drawn centred.
int TableCellPainter::pillWidth(const QString& text) {
    return QFontMetrics(pillFont()).horizontalAdvance(text) + 16;
}

// Lays the text out line by line and keeps each line's slice of the string. With `lines` at 0 or
// below the list is empty.
QStringList TableCellPainter::wrappedLines(const QString& text, const QFont& font, qreal width,
                                           int lines) {
    QStringList shown;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (shown.size() < lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width must be set before the line's length is read, because it decides how much text
        // the line takes.
        line.setLineWidth(width);
        // For a text that would wrap to five lines with `lines` at 2, the first line is kept whole
        // and the second is given everything after it, which elided() cuts to the width. A rest
        // that fits comes back without an ellipsis.
        if (shown.size() == lines - 1) {
            // The last line holds the rest, cut.
            shown << elided(text.mid(line.textStart()).trimmed(), font, int(width));
            break;
        }
        shown << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return shown;
}

QString TableCellPainter::elided(const QString& text, const QFont& font, int width) {
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
    // The direction is judged on the whole text, not on the cut one. Only a text that was really
    // cut and does not read right to left goes through ltrText; the others are returned as they
    // are.
    if (shown == text || text.isRightToLeft()) return shown;
    return ltrText(shown);
}

// Leaves its font and pen set on the painter, so a caller that needs the earlier ones must save
// them. AlignLeading follows the painter's layout direction, which the caller sets beforehand.
void TableCellPainter::paintTitleOverSubtitle(QPainter& painter, const QRect& titleBox,
                                              const QRect& subtitleBox, const QString& title,
                                              const QString& subtitle) {
    const AppTextStyle& titleStyle = AppTypography::titleSmall();
    const AppTextStyle& subStyle = AppTypography::bodySmall();
    const auto line = Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.setFont(titleStyle.font);
    painter.setPen(titleStyle.color);
    painter.drawText(titleBox, line, elided(title, titleStyle.font, titleBox.width()));
    painter.setFont(subStyle.font);
    painter.setPen(AppColors::muted());
    painter.drawText(subtitleBox, line, elided(subtitle, subStyle.font, subtitleBox.width()));
}

void TableCellPainter::paintBadge(QPainter& painter, const QRect& area, const AppBadgeSpec& badge,
                                  Qt::LayoutDirection direction) {
    const AppBadge::Colors colors = AppBadge::colors(badge.tone);
    // A pill 60 wide in an area of 100 starts at 20. One wider than the area starts at offset 0
    // and runs past the far end, since its width is not limited to the area.
    paintPill(painter, area, std::max(0, (area.width() - pillWidth(badge.label)) / 2), badge.label,
              colors.background, colors.text, direction);
}

// A text 50 wide needs 24 + 50 = 74, or 98 with an icon, which adds its 18 and a gap of 6.
QSize TableCellPainter::tonalButtonSize(const QString& text, const QString& icon) {
    const QFontMetrics metrics(buttonFont());
    const int iconRoom = icon.isEmpty() ? 0 : buttonIcon + buttonGap;
    return {2 * buttonPadding + iconRoom + metrics.horizontalAdvance(text),
            std::max(metrics.height(), buttonIcon) + 12};
}

void TableCellPainter::paintTonalButton(QPainter& painter, const QRect& rect, const QString& text,
                                        const QString& icon, const QColor& tone,
                                        Qt::LayoutDirection direction) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::withAlpha(tone, 0.12));
    painter.drawRoundedRect(QRectF(rect), 10, 10);
    // Icon and text stand together in the middle, the icon first in reading order.
    const QSize size = tonalButtonSize(text, icon);
    // The content box is centred first, and icon and text are then mirrored inside it, so the pair
    // stays in the middle in either direction. In a rect 120 wide with a size of 98, content
    // starts at 11 + 12 = 23 and is 74 wide. The box is measured from the text, not from `rect`,
    // so a rect narrower than tonalButtonSize does not shorten the text.
    const QRect content(rect.left() + (rect.width() - size.width()) / 2 + buttonPadding, rect.top(),
                        size.width() - 2 * buttonPadding, rect.height());
    int textStart = content.left();
    if (!icon.isEmpty()) {
        const QRect logicalIcon(content.left(), rect.center().y() - buttonIcon / 2 + 1, buttonIcon,
                                buttonIcon);
        MaterialIcon::paint(painter, QRectF(QStyle::visualRect(direction, content, logicalIcon)),
                            icon, tone);
        textStart += buttonIcon + buttonGap;
    }
    // QRect::right() is left + width - 1, hence the + 1. With content from 23 to 96 and an icon,
    // the text starts at 47 and gets 97 - 47 = 50, exactly its measured width.
    const QRect logicalText(textStart, rect.top(), content.right() + 1 - textStart, rect.height());
    paintLine(painter, QStyle::visualRect(direction, content, logicalText), buttonFont(), tone,
              text, Qt::AlignCenter);
    painter.restore();
}

QSize TableCellPainter::outlinedButtonSize(const QString& text) {
    // No text means no button: the default QSize is invalid, with -1 for both sides, and not
    // merely zero.
    if (text.isEmpty()) return {};
    const QFontMetrics metrics(buttonFont());
    return {metrics.horizontalAdvance(text) + 2 * outlinedPadding, metrics.height() + 12};
}

void TableCellPainter::paintOutlinedButton(QPainter& painter, const QRect& rect,
                                           const QString& text, const QColor& tone,
                                           const OutlineTints& tints) {
    // No text inset is set, so in a rect narrower than outlinedButtonSize the text may reach the
    // button's edges before it is cut.
    PillStyle style;
    style.font = buttonFont();
    style.fill = AppColors::withAlpha(tone, tints.fill);
    style.text = AppColors::withAlpha(tone, tints.text);
    style.border = AppColors::withAlpha(tone, tints.line);
    style.radius = 10;
    paintPill(painter, QRectF(rect), text, style);
}

// The returned width lets a caller add it, with a gap of its own, to `offset` for the next pill.
// Mirroring comes after the offset is applied, so the offset counts from the right in a
// right-to-left row.
int TableCellPainter::paintPill(QPainter& painter, const QRect& area, int offset,
                                const QString& text, const QColor& fill, const QColor& textColor,
                                Qt::LayoutDirection direction) {
    const QFont font = pillFont();
    const QFontMetrics metrics(font);
    const QRect logical(area.left() + offset, area.center().y() - (metrics.height() + 8) / 2,
                        pillWidth(text), metrics.height() + 8);
    PillStyle style;
    style.font = font;
    style.fill = fill;
    style.text = textColor;
    style.border = AppColors::withAlpha(textColor, 0.15);
    style.borderWidth = 0.5;
    paintPill(painter, QRectF(QStyle::visualRect(direction, area, logical)), text, style);
    return logical.width();
}

void TableCellPainter::paintPill(QPainter& painter, const QRectF& pill, const QString& text,
                                 const PillStyle& style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = style.radius < 0 ? pill.height() / 2 : style.radius;
    painter.setPen(Qt::NoPen);
    // The ground goes down first, without an outline, so that a see-through fill blends with it
    // and not with what lies beneath the pill.
    if (style.ground.isValid()) {
        painter.setBrush(style.ground);
        painter.drawRoundedRect(pill, radius, radius);
    }
    painter.setBrush(style.fill);
    QRectF shape = pill;
    if (style.border.isValid()) {
        // The outline lies inside the pill, half a pen in from its edge.
        const qreal inset = style.borderWidth / 2;
        shape.adjust(inset, inset, -inset, -inset);
        painter.setPen(QPen(style.border, style.borderWidth));
    }
    painter.drawRoundedRect(shape, radius, radius);
    painter.setFont(style.font);
    painter.setPen(style.text);
    const QRectF room = pill.adjusted(style.textInset, 0, -style.textInset, 0);
    painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, int(room.width())));
    painter.restore();
}

void TableCellPainter::paintCheckBox(QPainter& painter, const QRectF& box, bool checked,
                                     qreal tickInset) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 1.5 wide and centred on the box's edge, so the outline reaches 0.75 beyond `box`.
    painter.setPen(QPen(checked ? AppColors::brandOrange() : AppColors::muted(), 1.5));
    painter.setBrush(checked ? AppColors::brandOrange() : AppColors::white());
    painter.drawRoundedRect(box, 4, 4);
    if (checked) {
        MaterialIcon::paint(painter, box.adjusted(tickInset, tickInset, -tickInset, -tickInset),
                            QStringLiteral("check"), AppColors::white());
    }
    painter.restore();
}

// Cuts the text to the rect's width and, like paintTitleOverSubtitle, leaves font and pen changed;
// paintTonalButton calls it inside its own save and restore.
void TableCellPainter::paintLine(QPainter& painter, const QRect& rect, const QFont& font,
                                 const QColor& color, const QString& text,
                                 Qt::Alignment alignment) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, static_cast<int>(alignment | Qt::TextSingleLine),
                     elided(text, font, rect.width()));
}

}  // namespace dovrel
