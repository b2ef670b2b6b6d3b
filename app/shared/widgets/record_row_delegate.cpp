/*
 * Draws each record as a card and turns a left click on it into one of three signals. Positions
 * are worked out left to right inside the row's rectangle and mirrored at the end with
 * QStyle::visualRect for right-to-left rows. Painting and hit testing go through the same button
 * geometry, so a change there moves the drawn button and its click area together. The delegate
 * itself holds just the title's share and the line count; the rest is read from the model's roles
 * on each call.
 */
#include "shared/widgets/record_row_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/decorated_box.h"
#include "shared/widgets/table_cell_painter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace dovrel {

namespace {

constexpr int padding = 12;
constexpr int gap = 12;
constexpr int buttonGap = 8;

QFont titleFont() { return AppTypography::titleSmall().withWeight(QFont::Bold).font; }
QFont subtitleFont() { return AppTypography::bodySmall().font; }
QFont detailFont() { return AppTypography::labelSmall().font; }
QFont columnFont() { return AppTypography::bodyMedium().withWeight(QFont::DemiBold).font; }
QFont badgeFont() { return AppTypography::labelMedium().withWeight(QFont::ExtraBold).font; }
QFont buttonFont() { return AppTypography::labelLarge().withWeight(QFont::Bold).font; }

bool tonal(const QModelIndex& index) { return index.data(RecordRowDelegate::ActionTonalRole).toBool(); }

// Without text this is a default QSize, -1 by -1, so rectangles built from it count as empty and
// callers have to check before using them.
QSize buttonSize(const QModelIndex& index) {
    const QString text = index.data(RecordRowDelegate::ActionTextRole).toString();
    if (text.isEmpty()) return {};
    if (tonal(index)) {
        return TableCellPainter::tonalButtonSize(
            text, index.data(RecordRowDelegate::ActionIconRole).toString());
    }
    return TableCellPainter::outlinedButtonSize(text);
}

// The logical button rectangle (left to right) of a row.
QRect logicalButton(const QRect& card, const QModelIndex& index) {
    const QRect inner = card.adjusted(padding, padding, -padding, -padding);
    const QSize size = buttonSize(index);
    // QRect::right() is the last pixel inside, hence the + 1 to get the edge. For a card 800 by 80
    // at the origin and a button 100 by 36, inner spans 12 to 787 across and 12 to 67 down, so the
    // button starts at 788 - 100 = 688 and at 39 - 18 + 1 = 22, leaving it centred from 22 to 57.
    return {inner.right() + 1 - size.width(), inner.center().y() - size.height() / 2 + 1,
            size.width(), size.height()};
}

// The second button stands just before the first.
QRect logicalSecondButton(const QRect& card, const QModelIndex& index) {
    const QSize size = TableCellPainter::outlinedButtonSize(
        index.data(RecordRowDelegate::SecondActionTextRole).toString());
    if (size.isEmpty()) return {};
    const QRect first = logicalButton(card, index);
    // With no first button the second moves into its place at the card's end; otherwise it ends
    // one buttonGap earlier, at 680 for a first button starting at 688.
    const int end = first.isEmpty() ? card.right() + 1 - padding : first.left() - buttonGap;
    const QRect inner = card.adjusted(padding, padding, -padding, -padding);
    return {end - size.width(), inner.center().y() - size.height() / 2 + 1, size.width(),
            size.height()};
}

// The width the buttons of a row take.
int buttonsWidth(const QRect& card, const QModelIndex& index) {
    // Measured from the second button's left to the inner edge, which takes in both buttons and
    // the gap: widths 90 and 100 give 788 - 590 = 198.
    const QRect second = logicalSecondButton(card, index);
    const int first = buttonSize(index).width();
    return second.isEmpty() ? first : card.right() + 1 - padding - second.left();
}

}  // namespace

// lines is held to 1 to 3, so 0 acts as 1 and 5 as 3. titleColumns isn't adjusted: paint divides
// by it plus the number of columns, so that sum must be above zero.
RecordRowDelegate::RecordRowDelegate(int titleColumns, int lines, QObject* parent)
    : QStyledItemDelegate(parent), titleColumns_(titleColumns), lines_(std::clamp(lines, 1, 3)) {}

// Depends only on the fonts and lines_, so rows share one height. With line heights of 20, 16 and
// 14, three lines take 20 + 2 + 16 + 2 + 14 = 54, and the padding makes it 78.
QSize RecordRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    int text = QFontMetrics(titleFont()).height();
    if (lines_ > 1) text += 2 + QFontMetrics(subtitleFont()).height();
    if (lines_ > 2) text += 2 + QFontMetrics(detailFont()).height();
    // A one-line row still holds its button.
    text = std::max(text, QFontMetrics(buttonFont()).height() + 12);
    return {0, padding + text + padding};  // the list gives every row its full width
}

// Returns the rectangle as seen on screen. In a row 800 wide starting at 0, a button at 688 with
// width 100 moves to 12 when the direction is right to left.
QRect RecordRowDelegate::actionRect(const QStyleOptionViewItem& option, const QModelIndex& index) {
    // A null rectangle contains no point, so a row without a button can't report a click on one.
    if (index.data(ActionTextRole).toString().isEmpty()) return {};
    return QStyle::visualRect(option.direction, option.rect, logicalButton(option.rect, index));
}

QRect RecordRowDelegate::secondActionRect(const QStyleOptionViewItem& option,
                                          const QModelIndex& index) {
    const QRect logical = logicalSecondButton(option.rect, index);
    if (logical.isEmpty()) return {};
    return QStyle::visualRect(option.direction, option.rect, logical);
}

void RecordRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // The painter is shared with the other rows, so the hint and direction set here must be undone
    // by the restore at the end; an early return in between would skip it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setLayoutDirection(option.direction);
    const QRect card = option.rect;
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    QColor border = hovered ? AppColors::brandOrange() : AppColors::line();
    if (hovered) border.setAlphaF(0.5);
    // Half a pixel inwards puts the one-pixel border on whole pixels, so it stays crisp and inside
    // the row.
    DecoratedBox::paint(*painter, QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5),
                        {AppColors::white(), border, 1, 12, {}});

    // Laid out left to right, mirrored for a right-to-left row.
    const auto visual = [&](const QRect& logical) {
        return QStyle::visualRect(option.direction, card, logical);
    };
    const QRect inner = card.adjusted(padding, padding, -padding, -padding);

    const QVariant badgeData = index.data(BadgeTextRole);
    int left = inner.left();
    // Tests for presence, not for text: an empty string still draws a badge and keeps its space,
    // while an invalid value lets the title block start at the inner edge.
    if (badgeData.isValid()) {
        const QColor tone = index.data(BadgeColorRole).value<QColor>();
        const int badgeHeight = QFontMetrics(badgeFont()).height() + 14;
        const QRect badge(inner.left(), inner.center().y() - badgeHeight / 2 + 1, badgeWidth,
                          badgeHeight);
        TableCellPainter::PillStyle style;
        style.font = badgeFont();
        style.fill = AppColors::withAlpha(tone, 0.12);
        style.text = tone;
        style.border = tone;
        style.radius = 8;
        style.textInset = 4;
        TableCellPainter::paintPill(*painter, QRectF(visual(badge)), badgeData.toString(), style);
        // From an inner left of 12 the badge ends at 107, so the block starts at 108 + 12 = 120.
        left = badge.right() + 1 + gap;
    }

    const QString action = index.data(ActionTextRole).toString();
    // Rows without a button keep the space of one, so that the columns line up.
    const int actionSpace = std::max(buttonsWidth(card, index), badgeWidth);
    // The edge just past the last column. In the 800 wide card with a single button 100 wide it is
    // 788 - 100 - 12 = 676.
    const int right = inner.right() + 1 - actionSpace - gap;
    const QStringList columns = index.data(ColumnsRole).toStringList();
    const QVariantList colors = index.data(ColumnColorsRole).toList();
    const QVariantList badges = index.data(ColumnBadgesRole).toList();
    const int units = titleColumns_ + static_cast<int>(columns.size());
    // One gap goes before each column, and the rest is split into equal units. From 120 to 676
    // with three columns and a title of two units: (676 - 120 - 36) / 5 = 104, so the block is 208
    // wide and the columns start at 340, 456 and 572, the last ending at 676. A card too narrow
    // gives 0 rather than a negative width.
    const int unit = std::max(0, (right - left - gap * static_cast<int>(columns.size())) / units);

    const QRect block(left, inner.top(), unit * titleColumns_, inner.height());
    const int titleHeight = QFontMetrics(titleFont()).height();
    const int subtitleHeight = QFontMetrics(subtitleFont()).height();
    // A one-line block stands in the middle of the row, like the columns.
    const QRect title(block.left(),
                      lines_ == 1 ? block.center().y() - titleHeight / 2 + 1 : block.top(),
                      block.width(), titleHeight);
    // bottom() is the last pixel of the title, so + 3 leaves the 2 pixels between lines that
    // sizeHint counts; change both together.
    const QRect subtitle(block.left(), title.bottom() + 3, block.width(), subtitleHeight);
    const QRect detail(block.left(), subtitle.bottom() + 3, block.width(),
                       QFontMetrics(detailFont()).height());
    const Qt::Alignment leading = Qt::AlignLeading | Qt::AlignVCenter;
    TableCellPainter::paintLine(*painter, visual(title), titleFont(), AppColors::ink(),
                                index.data(TitleRole).toString(), leading);
    if (lines_ > 1) {
        TableCellPainter::paintLine(*painter, visual(subtitle), subtitleFont(),
                                    AppColors::muted(), index.data(SubtitleRole).toString(),
                                    leading);
    }
    if (lines_ > 2) {
        TableCellPainter::paintLine(*painter, visual(detail), detailFont(), AppColors::muted(),
                                    index.data(DetailRole).toString(), leading);
    }

    int x = block.right() + 1 + gap;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QRect cell = visual(QRect(x, inner.top(), unit, inner.height()));
        // Advanced before the badge branch, whose continue would otherwise leave the next column
        // on top of this one.
        x += unit + gap;
        // The badge and colour lists may be shorter than the columns. A missing or invalid badge
        // leaves the column as text, and a missing colour falls back to ink.
        if (i < badges.size() && badges.at(i).isValid()) {
            TableCellPainter::paintBadge(
                *painter, cell, {columns.at(i), static_cast<AppBadgeTone>(badges.at(i).toInt())},
                option.direction);
            continue;
        }
        const QColor color =
            i < colors.size() ? colors.at(i).value<QColor>() : AppColors::ink();
        TableCellPainter::paintLine(*painter, cell, columnFont(), color, columns.at(i),
                                    Qt::AlignHCenter | Qt::AlignVCenter);
    }

    // The text check also keeps the invalid size of an absent button from being painted.
    if (!action.isEmpty() && tonal(index)) {
        TableCellPainter::paintTonalButton(*painter, visual(logicalButton(card, index)), action,
                                           index.data(ActionIconRole).toString(),
                                           AppColors::brandOrange(), option.direction);
    } else if (!action.isEmpty()) {
        TableCellPainter::paintOutlinedButton(*painter, visual(logicalButton(card, index)), action,
                                              AppColors::brandOrange(), {});
    }
    // Drawn whether or not the row has a first button, since logicalSecondButton handles both
    // cases.
    const QRect second = logicalSecondButton(card, index);
    if (!second.isEmpty()) {
        TableCellPainter::paintOutlinedButton(*painter, visual(second),
                                              index.data(SecondActionTextRole).toString(),
                                              AppColors::brandOrange(), {});
    }
    painter->restore();
}

// Acts on release of the left button, testing the first button, then the second, and treating the
// remaining area as the row. A button click is consumed here, while a row click and other events
// go on to the base class.
bool RecordRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QRect button = actionRect(option, index);
        if (mouse->button() == Qt::LeftButton) {
            if (button.contains(mouse->position().toPoint())) {
                Q_EMIT actionClicked(index);
                return true;
            }
            if (secondActionRect(option, index).contains(mouse->position().toPoint())) {
                Q_EMIT secondActionClicked(index);
                return true;
            }
            Q_EMIT rowClicked(index);
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace dovrel
