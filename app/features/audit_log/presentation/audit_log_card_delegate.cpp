/*
 * Paints an audit entry as a card from the texts and tone the list model supplies by role. The
 * columns are computed once as if the row ran left to right, and each rectangle is mirrored just
 * before drawing when it does not. The height in sizeHint and the positions in paint rest on the
 * same paddings and fonts, so a change to one needs the other.
 */
#include "features/audit_log/presentation/audit_log_card_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/decorated_box.h"
#include "features/audit_log/presentation/audit_log_list_model.h"
#include "shared/widgets/table_cell_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace dovrel {

namespace {

constexpr int padding = 12;
constexpr int gap = 12;
constexpr int badgeWidth = 92;

// Measuring and drawing both take their fonts from these functions, which keeps the reserved
// height equal to the painted one.
QFont titleFont() { return AppTypography::titleMedium().font; }
QFont subtitleFont() { return AppTypography::bodySmall().withWeight(QFont::Bold).font; }
QFont actorFont() { return AppTypography::bodyLarge().withWeight(QFont::DemiBold).font; }
QFont timeFont() { return AppTypography::labelMedium().font; }
QFont badgeFont() { return AppTypography::labelMedium().withWeight(QFont::ExtraBold).font; }

// Draws one line, centred vertically and cut with an ellipsis at the width of the rect. A leading
// alignment is resolved by the layout direction the painter has at that moment.
void drawText(QPainter* painter, const QRect& rect, const QFont& font, const QColor& color,
              Qt::Alignment alignment, const QString& text) {
    painter->setFont(font);
    painter->setPen(color);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, static_cast<int>(alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                      shown);
}

}  // namespace

QSize AuditLogCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // With font heights of 24 and 18, the text takes 24 + 2 + 18 = 44 and the card 12 + 44 + 12 =
    // 68.
    const int text = QFontMetrics(titleFont()).height() + 2 + QFontMetrics(subtitleFont()).height();
    return {0, padding + text + padding};  // the list gives every card its full width
}

void AuditLogCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The view uses the same painter for other rows, so the font, pen, hint and direction set here
    // must be undone by the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Alignment below is logical: "leading" is the right edge in a right-to-left row.
    painter->setLayoutDirection(option.direction);
    const QRect card = option.rect;
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);

    QColor border = hovered ? AppColors::brandOrange() : AppColors::line();
    if (hovered) border.setAlphaF(0.5);
    // Half a pixel in on each side, so a 1 px line centred on the edge falls on whole pixels
    // inside the card.
    DecoratedBox::paint(*painter, QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5),
                        {AppColors::pageBackground(), border, 1, 12, {}});

    // Columns are laid out left to right and mirrored for a right-to-left row.
    const QRect inner = card.adjusted(padding, padding, -padding, -padding);
    // In a right-to-left card 600 wide, a badge at 12 with width 92 moves to 600 - 12 - 92 = 496.
    const auto visual = [&](const QRect& logical) {
        return QStyle::visualRect(option.direction, card, logical);
    };

    // Measured on a fixed pattern instead of the row's own time, so the column is equally wide on
    // every card.
    const int timeWidth =
        QFontMetrics(timeFont()).horizontalAdvance(QStringLiteral("0000/00/00 - 00:00")) + 4;
    const int badgeHeight = QFontMetrics(badgeFont()).height() + 16;
    // The + 1 makes up for QRect::bottom() being the last row inside: with inner rows 12 to 55 and
    // a height of 32, the top is 33 - 16 + 1 = 18, leaving six rows free above and below.
    const QRect badge(inner.left(), inner.center().y() - badgeHeight / 2 + 1, badgeWidth,
                      badgeHeight);
    // QRect::right() is the last column inside the rect, hence the + 1 wherever the edge after it
    // is meant.
    const int textLeft = badge.right() + 1 + gap;
    const int textWidth = inner.right() + 1 - timeWidth - gap - textLeft;
    // Three quarters go to the texts; the actor gets the rest less the gap. In a 600 wide card
    // with a time column of 120, textLeft is 116 and textWidth 340: the texts take 255 and the
    // actor 73, from 383 to 455, 12 before the time at 468.
    const int titleWidth = textWidth * 3 / 4;
    const QRect texts(textLeft, inner.top(), titleWidth, inner.height());
    const QRect actor(textLeft + titleWidth + gap, inner.top(), textWidth - titleWidth - gap,
                      inner.height());
    const QRect time(inner.right() + 1 - timeWidth, inner.top(), timeWidth, inner.height());

    // The action badge: its label in the tone on the tone at 12 %.
    const QColor tone = index.data(AuditLogListModel::ActionToneRole).value<QColor>();
    TableCellPainter::PillStyle badgeStyle;
    badgeStyle.font = badgeFont();
    badgeStyle.fill = AppColors::withAlpha(tone, 0.12);
    badgeStyle.text = tone;
    badgeStyle.radius = 8;
    badgeStyle.textInset = 4;
    TableCellPainter::paintPill(*painter, QRectF(visual(badge)),
                                index.data(AuditLogListModel::ActionLabelRole).toString(),
                                badgeStyle);

    const int titleHeight = QFontMetrics(titleFont()).height();
    const QRect title(texts.left(), texts.top(), texts.width(), titleHeight);
    // bottom() is the title's last row, so + 3 leaves the two free rows that sizeHint counts.
    const QRect subtitle(texts.left(), title.bottom() + 3, texts.width(),
                         QFontMetrics(subtitleFont()).height());
    drawText(painter, visual(title), titleFont(), AppColors::ink(), Qt::AlignLeading,
             index.data(Qt::DisplayRole).toString());
    drawText(painter, visual(subtitle), subtitleFont(), AppColors::muted(), Qt::AlignLeading,
             index.data(AuditLogListModel::SubtitleRole).toString());
    drawText(painter, visual(actor), actorFont(), AppColors::ink(), Qt::AlignHCenter,
             index.data(AuditLogListModel::ActorRole).toString());
    // The time reads left to right ("2026/04/19 - 14:03"), as in the details dialog, at the
    // row's end.
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    // Comes after the other texts, whose leading alignment needs the row's direction. visual()
    // still mirrors by option.direction, so only the reading order of the time changes, not its
    // place.
    painter->setLayoutDirection(Qt::LeftToRight);
    drawText(painter, visual(time), timeFont(), AppColors::muted(),
             Qt::AlignAbsolute | (rightToLeft ? Qt::AlignLeft : Qt::AlignRight),
             index.data(AuditLogListModel::TimeTextRole).toString());
    painter->restore();
}

}  // namespace dovrel
