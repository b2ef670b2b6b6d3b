/*
 * Draws a shortage entry as a card in an item view and tells which part of the card a point falls
 * on. Positions are worked out left to right, then mirrored inside the card for right-to-left
 * rows, so painting and hit testing share one layout. The card is the row's rect less 4 pixels
 * above and below. sizeHint and pills run the same flow over the same text column; if their widths
 * or fonts differed, the row height would no longer match the pill lines.
 */
#include "features/shortages/presentation/shortage_card_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/decorated_box.h"
#include "core/widgets/tinted_icon_tile.h"
#include "features/shortages/presentation/shortage_list_model.h"
#include "features/shortages/presentation/shortage_status_style.h"
#include "core/utils/shown_time.h"
#include "shared/widgets/table_cell_painter.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <numeric>
#include <utility>

namespace dovrel {

namespace {

constexpr int kPadding = 14;
constexpr int kTile = 44;
constexpr int kGap = 12;
constexpr int kDoneWidth = 56;
constexpr int kPrepareWidth = 68;
constexpr int kMenuWidth = 36;
constexpr int kButtonHeight = 34;
constexpr int kQuantityWidth = 64;
constexpr int kTimeWidth = 104;
constexpr int kPillHeight = 24;
constexpr int kPillGap = 6;
constexpr int kNameTop = 14;
constexpr int kPillsBelowName = 10;

// Left-to-right layout of the end side, mirrored for a right-to-left row.
QRect logicalPart(const QRect& card, ShortageCardDelegate::Part part) {
    const int top = card.top() + (card.height() - kButtonHeight) / 2;
    // QRect::right() is the last pixel inside, hence the + 1 in each left edge. With a card over x
    // 0 to 799, menu spans 750 to 785, prepare 677 to 744 and done 616 to 671.
    int right = card.right() - kPadding;
    const QRect menu(right - kMenuWidth + 1, top, kMenuWidth, kButtonHeight);
    right = menu.left() - 6;
    const QRect prepare(right - kPrepareWidth + 1, top, kPrepareWidth, kButtonHeight);
    right = prepare.left() - 6;
    const QRect done(right - kDoneWidth + 1, top, kDoneWidth, kButtonHeight);
    switch (part) {
        case ShortageCardDelegate::Part::menu: return menu;
        case ShortageCardDelegate::Part::prepare: return prepare;
        case ShortageCardDelegate::Part::done: return done;
        case ShortageCardDelegate::Part::card: return card;
    }
    return card;
}

// The start and width of the column that holds the name and the pills.
std::pair<int, int> textColumn(const QRect& card) {
    // Subtracts the fixed columns from the end side: on a card 800 wide the time starts at 501,
    // the quantity at 425, and the text column starts at 70 and is 343 wide. paint places the time
    // and quantity with the same sums, so change both together. A very narrow card can make the
    // width negative.
    const QRect done = logicalPart(card, ShortageCardDelegate::Part::done);
    const int timeLeft = done.left() - kGap - kTimeWidth + 1;
    const int quantityLeft = timeLeft - kGap - kQuantityWidth;
    const int left = card.left() + kPadding + kTile + kGap;
    return {left, quantityLeft - kGap - left};
}

QFont nameFont() { return AppTypography::titleMedium().font; }
QFont pillFont() { return AppTypography::labelMedium().withWeight(QFont::Bold).font; }

int pillsTop(const QRect& card) {
    // The - 1 counts the gap from the last pixel row of the name.
    return card.top() + kNameTop + QFontMetrics(nameFont()).height() + kPillsBelowName - 1;
}

// The order matters: paint colours the last pill by the item's source.
QStringList pillTexts(const ShortageEntry& e, const ShortageListModel& model) {
    return {e.entryNumber, model.branchLabel(e.branchId),
            e.supplierName.value_or(QStringLiteral("بدون مورد")), shortageSourceLabel(e)};
}

QList<int> naturalPillWidths(const QStringList& texts) {
    const QFontMetrics metrics(pillFont());
    QList<int> widths;
    // The 20 is the room a pill needs beside its text; pills takes off the same 20 when it elides.
    for (const QString& text : texts) widths << metrics.horizontalAdvance(text) + 20;
    return widths;
}

// A button that cannot act (the state it would set is the entry's) is fainter and grey.
void paintButton(QPainter& p, const QRect& rect, const QString& text, const QColor& tone,
                 bool enabled) {
    // Only the look changes. partAt doesn't know the entry's status and still reports a greyed
    // button.
    TableCellPainter::paintOutlinedButton(
        p, rect, text, enabled ? tone : AppColors::muted(),
        enabled ? TableCellPainter::OutlineTints{0.6, 0.10, 1.0}
                : TableCellPainter::OutlineTints{0.3, 0.05, 0.5});
}

}  // namespace

QRect ShortageCardDelegate::partRect(const QRect& card, Qt::LayoutDirection direction, Part part) {
    // Mirrors within the card, not the view: a menu over 750 to 785 in a card over 0 to 799 lands
    // on 14 to 49.
    return QStyle::visualRect(direction, card, logicalPart(card, part));
}

ShortageCardDelegate::Part ShortageCardDelegate::partAt(const QRect& card,
                                                        Qt::LayoutDirection direction,
                                                        const QPoint& point) {
    // The three buttons don't overlap, so the order of the tests is free. Every other point counts
    // as the card, even one outside its rect.
    for (Part part : {Part::done, Part::prepare, Part::menu}) {
        if (partRect(card, direction, part).contains(point)) return part;
    }
    return Part::card;
}

// Narrows the widest pills first so that a line fits the room. Widths {50, 100, 200} with room 262
// and gap 6 leave 250 for the pills: 50 is under its share of 83, 100 equals the next share of
// 100, and 200 is cut to 100, which fills 262 exactly. The minimum wins over the room, so a tight
// line can still overflow.
QList<int> ShortageCardDelegate::fitPillWidths(const QList<int>& natural, int room, int gap,
                                              int minimum) {
    if (natural.isEmpty()) return natural;
    const int gaps = gap * static_cast<int>(natural.size() - 1);
    const int total = std::accumulate(natural.begin(), natural.end(), 0) + gaps;
    if (total <= room) return natural;
    // The largest common cap that fits: pills narrower than it keep their width.
    QList<int> sorted = natural;
    // Going from narrowest to widest lets each pill under its share pass its unused room on to the
    // rest.
    std::sort(sorted.begin(), sorted.end());
    int left = room - gaps;
    int cap = minimum;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const int remaining = static_cast<int>(sorted.size() - i);
        const int share = left / remaining;
        if (sorted[i] > share) {
            cap = std::max(minimum, share);
            break;
        }
        left -= sorted[i];
    }
    QList<int> widths;
    widths.reserve(natural.size());
    // A pill narrower than the minimum keeps its own width; the minimum only limits the cap.
    for (int w : natural) widths << std::min(w, cap);
    return widths;
}

bool ShortageCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    // The menu button shows an icon without text, so it alone gets a tooltip. The inset has to
    // match the one in paint, or the tooltip area would drift from the drawn button.
    if (event && view &&
        partAt(option.rect.adjusted(0, 4, 0, -4), option.direction, event->pos()) == Part::menu) {
        QToolTip::showText(event->globalPos(), QStringLiteral("الإجراءات"), view->viewport());
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QList<ShortageCardDelegate::PillSpot> ShortageCardDelegate::flowPills(const QList<int>& natural,
                                                                       int room, int gap) {
    QList<PillSpot> spots;
    int line = 0;
    int x = 0;
    for (int w : natural) {
        // The x > 0 test keeps a pill wider than the room from leaving an empty line above it.
        if (x > 0 && x + w > room) {
            ++line;
            x = 0;
        }
        // Only a pill that starts a line can be wider than the room, so only that one is narrowed,
        // to no less than 48.
        const int width = x == 0 ? fitPillWidths({w}, room, gap, 48).constFirst() : w;
        spots << PillSpot{line, x, width};
        x += width + gap;
    }
    return spots;
}

QList<ShortageCardDelegate::Pill> ShortageCardDelegate::pills(const QStyleOptionViewItem& option,
                                                             const QModelIndex& index) const {
    // A row the model no longer holds gives no pills, which keeps entry() within range.
    if (!index.isValid() || index.row() >= model_->rowCount()) return {};
    const QRect card = option.rect.adjusted(0, 4, 0, -4);
    const QStringList texts = pillTexts(model_->entry(index.row()), *model_);
    const QList<int> natural = naturalPillWidths(texts);
    const auto [left, room] = textColumn(card);
    const QList<PillSpot> spots = flowPills(natural, room, kPillGap);
    const QFontMetrics metrics(pillFont());
    const int top = pillsTop(card);
    QList<Pill> placed;
    // flowPills returns one spot per width in the same order, so a single index serves texts,
    // widths and spots.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const PillSpot& s = spots[i];
        const QRect logical(left + s.x, top + s.line * kPillLine, s.width, kPillHeight);
        // The text is elided only when the pill was narrowed.
        placed << Pill{s.width < natural[i]
                           ? metrics.elidedText(texts[i], Qt::ElideRight, s.width - 20)
                           : texts[i],
                       QStyle::visualRect(option.direction, card, logical)};
    }
    return placed;
}

QSize ShortageCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= model_->rowCount()) return {0, kHeight};
    // The card spans the view, so its pills wrap at the view's width.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    // textColumn uses only the card's horizontal edges, so the single-line height does for
    // measuring.
    const auto [left, room] = textColumn(QRect(0, 0, width, kHeight));
    const QList<PillSpot> spots =
        flowPills(naturalPillWidths(pillTexts(model_->entry(index.row()), *model_)), room, kPillGap);
    const int lines = spots.isEmpty() ? 1 : spots.constLast().line + 1;
    // kHeight already holds one line of pills, so three lines add two steps. The width is left at
    // 0.
    return {0, kHeight + (lines - 1) * kPillLine};
}

void ShortageCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // Leaves before save(), so every save() has its restore().
    if (!index.isValid() || index.row() >= model_->rowCount()) return;
    const ShortageEntry& e = model_->entry(index.row());
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Makes AlignLeading put the name on the right in right-to-left rows.
    p.setLayoutDirection(option.direction);
    const QRect card = option.rect.adjusted(0, 4, 0, -4);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    // The half-pixel inset centres the one-pixel border on whole pixels, which keeps it sharp.
    DecoratedBox::paint(p, QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5),
                        {AppColors::white(),
                         hovered ? AppColors::withAlpha(AppColors::brandOrange(), 0.5)
                                 : AppColors::line(),
                         1, 14, {}});
    // For the rects laid out here; those from partRect and pills are mirrored already and must not
    // pass through it again.
    const auto visual = [&](const QRect& logical) {
        return QStyle::visualRect(option.direction, card, logical);
    };
    const QColor tone = shortageStatusColor(e.status);

    const QRect tile(card.left() + kPadding, card.top() + (card.height() - kTile) / 2, kTile, kTile);
    TintedIconTile::paint(p, QRectF(visual(tile)), QStringLiteral("assignment_late"), tone, 0.14,
                          12, 10);

    const QRect done = logicalPart(card, Part::done);
    const int timeRight = done.left() - kGap;
    const QRect time(timeRight - kTimeWidth + 1, card.top(), kTimeWidth, card.height());
    const QRect quantity(time.left() - kGap - kQuantityWidth, card.top() + 18, kQuantityWidth,
                         card.height() - 36);
    const auto [textLeft, textWidth] = textColumn(card);

    // First line: the item name, then the status badge after it.
    p.setFont(pillFont());
    const QString statusText = shortageStatusLabel(e.status);
    const int badgeWidth = static_cast<int>(shortagePillWidth(p, statusText));
    p.setFont(nameFont());
    // The badge keeps its full width and the name takes the rest: 343 less a badge of 70 and a gap
    // of 8 leaves 265, and a longer name is elided.
    const int nameRoom = std::max(0, textWidth - badgeWidth - 8);
    const QString name = p.fontMetrics().elidedText(e.itemName, Qt::ElideRight, nameRoom);
    // Shrinks the rect to the drawn name so that the badge follows the text instead of sitting at
    // the column's end.
    const int nameWidth = std::min(nameRoom, p.fontMetrics().horizontalAdvance(name) + 2);
    const QRect nameRect(textLeft, card.top() + kNameTop, nameWidth, p.fontMetrics().height());
    p.setPen(AppColors::ink());
    p.drawText(visual(nameRect), Qt::AlignLeading | Qt::AlignVCenter, name);
    p.setFont(pillFont());
    paintShortagePill(p,
                      QRectF(visual(QRect(nameRect.right() + 8, nameRect.top() + 2, badgeWidth,
                                          nameRect.height() - 4))),
                      statusText, tone);

    // Then every pill, wrapping onto further lines rather than leaving any out.
    const QList<Pill> placed = pills(option, index);
    for (qsizetype i = 0; i < placed.size(); ++i) {
        // The last pill tells the source: amber for a typed item, blue for a catalog one.
        const QColor color = i == placed.size() - 1
                                 ? (e.isManualItem ? AppColors::amber() : AppColors::blue())
                                 : AppColors::muted();
        paintShortagePill(p, QRectF(placed[i].rect), placed[i].text, color);
    }

    p.setFont(AppTypography::labelMedium().font);
    p.setPen(AppColors::muted());
    // The label takes the upper half of the quantity column and the number the lower half.
    p.drawText(visual(quantity.adjusted(0, 0, 0, -quantity.height() / 2)),
               Qt::AlignCenter, QStringLiteral("الكمية"));
    p.setFont(AppTypography::titleLarge().font);
    p.setPen(AppColors::ink());
    p.drawText(visual(quantity.adjusted(0, quantity.height() / 2, 0, 0)), Qt::AlignCenter,
               QString::number(e.quantity));
    p.setFont(AppTypography::bodySmall().font);
    p.setPen(AppColors::muted());
    p.drawText(visual(time), Qt::AlignCenter,
               shownTime(e.createdAt, ShownForm::entryTime));

    // Each status button is greyed when the entry already has the status it stands for, while the
    // menu stays enabled.
    paintButton(p, partRect(card, option.direction, Part::done), QStringLiteral("تم"),
                AppColors::green(), e.status != ShortageStatus::completed);
    paintButton(p, partRect(card, option.direction, Part::prepare), QStringLiteral("تجهيز"),
                AppColors::blue(), e.status != ShortageStatus::preparing);
    const QRect menu = partRect(card, option.direction, Part::menu);
    paintButton(p, menu, QString(), AppColors::ink(), true);
    // These margins leave a 20 by 20 icon inside the 36 by 34 button.
    MaterialIcon::paint(p, QRectF(menu).adjusted(8, 7, -8, -7), QStringLiteral("more_vert"),
                        AppColors::ink());
    // Gives the view's painter back with its own font, pen and direction for the next row.
    p.restore();
}

}  // namespace dovrel
