/*
 * Paints a picker row by hand, without the base delegate, and tells its height. sizeHint(),
 * contentHeight() and paint() share one rule, that a divider lies under a row unless it is the
 * last, so a list given contentHeight() for its rows fits them exactly. paint() measures the price
 * first and gives the two lines of text what is left.
 */
#include "shared/widgets/product_picker_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "shared/widgets/product_picker_model.h"

#include <QPainter>

#include <cmath>

namespace dovrel {

namespace {

constexpr int kPadX = 14;
constexpr int kGap = 16;

// Counts the rows the model has now, so a narrower query can make another row the last.
bool isLastRow(const QModelIndex& index) {
    return index.row() == index.model()->rowCount(index.parent()) - 1;
}

}  // namespace

// Three rows give 3 * 56 + 2 = 170, the sum of their size hints, 57 + 57 + 56.
int ProductPickerDelegate::contentHeight(int rows) {
    return rows <= 0 ? 0 : rows * kRowHeight + (rows - 1) * kDivider;
}

QSize ProductPickerDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    return {0, kRowHeight + (isLastRow(index) ? 0 : kDivider)};
}

void ProductPickerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const AppTextStyle& title = AppTypography::bodyLarge();
    const AppTextStyle& subtitle = AppTypography::bodyMedium();
    const AppTextStyle& trailing = AppTypography::labelSmall();
    // Leaves out the divider's pixel: the size hint is 57 for all but the last row, and the tints
    // stop at 56.
    const QRect row(option.rect.left(), option.rect.top(), option.rect.width(), kRowHeight);

    painter->save();
    painter->setLayoutDirection(option.direction);
    if (option.state & QStyle::State_MouseOver) {
        painter->fillRect(row, AppColors::withAlpha(AppColors::brandOrange(), 0.06));
    }
    // Painted over the hover tint, so a row with both is the strongest.
    if (option.state & QStyle::State_HasFocus) {
        painter->fillRect(row, AppColors::withAlpha(AppColors::brandOrange(), 0.12));
    }
    if (!isLastRow(index)) {
        painter->fillRect(QRect(row.left(), row.bottom() + 1, row.width(), kDivider),
                          AppColors::line());
    }

    // Logical start and end: AlignLeading/AlignTrailing follow the painter's direction.
    const QRect content = row.adjusted(kPadX, 0, -kPadX, 0);
    const QString price = index.data(ProductPickerModel::PriceTextRole).toString();
    // The price is never shortened: in a row 520 wide the content is 492, and a price 40 wide
    // leaves 492 - 56 = 436 for the text.
    const int priceWidth = QFontMetrics(trailing.font).horizontalAdvance(price);
    painter->setFont(trailing.font);
    painter->setPen(trailing.color);
    painter->drawText(content, Qt::AlignTrailing | Qt::AlignVCenter | Qt::TextSingleLine, price);

    // The text block sits in the middle, one line box per line.
    const QRect text = option.direction == Qt::RightToLeft
                           ? content.adjusted(priceWidth + kGap, 0, 0, 0)
                           : content.adjusted(0, 0, -(priceWidth + kGap), 0);
    const int titleHeight = static_cast<int>(std::lround(title.lineHeightPixels()));
    const int subtitleHeight = static_cast<int>(std::lround(subtitle.lineHeightPixels()));
    // Line heights of 24 and 20, say, leave 12 of the 56, so the block starts 6 below the row's
    // top.
    const int top = row.top() + (kRowHeight - titleHeight - subtitleHeight) / 2;
    const QRect titleBox(text.left(), top, text.width(), titleHeight);
    const QRect subtitleBox(text.left(), top + titleHeight, text.width(), subtitleHeight);

    painter->setFont(title.font);
    painter->setPen(title.color);
    painter->drawText(titleBox, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(title.font)
                          .elidedText(index.data().toString(), Qt::ElideRight, titleBox.width()));
    painter->setFont(subtitle.font);
    painter->setPen(subtitle.color);
    painter->drawText(subtitleBox, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(subtitle.font)
                          .elidedText(index.data(ProductPickerModel::SubtitleRole).toString(),
                                      Qt::ElideRight, subtitleBox.width()));
    painter->restore();
}

}  // namespace dovrel
