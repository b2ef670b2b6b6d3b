/*
 * Paints one saved purchase as a rounded card with two text lines. On each line the trailing value
 * is drawn first and measured, and the leading text is then elided to the width left over. The
 * texts come through the roles of RecentPurchasesModel, so the view needs a model that answers
 * them.
 */
#include "features/purchases/presentation/recent_purchase_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "features/purchases/presentation/recent_purchases_model.h"

#include <QPainter>
#include <QPainterPath>

namespace dovrel {

QSize RecentPurchaseDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // 72 for the card plus 8 makes rows 80 high; paint fills only the upper 72, and the rest is
    // the gap between cards. The width is left at 0 because paint takes it from option.rect.
    return {0, kCardHeight + 8};
}

void RecentPurchaseDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QRect card(option.rect.left(), option.rect.top(), option.rect.width(), kCardHeight);
    // The view's painter is shared between rows, so font, pen and direction changes must be undone
    // by the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Makes leading and trailing swap sides in a right-to-left layout.
    painter->setLayoutDirection(option.direction);
    QPainterPath frame;
    // The half-pixel inset keeps the 1-pixel outline inside the card.
    frame.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter->fillPath(frame, AppColors::pageBackground());
    painter->setPen(QPen(AppColors::lightLine(), 1));
    painter->drawPath(frame);

    // 72 less 8 above and below leaves 56, so each text line gets 28.
    const QRect inner = card.adjusted(12, 8, -12, -8);
    const QRect top(inner.left(), inner.top(), inner.width(), inner.height() / 2);
    const QRect bottom(inner.left(), inner.top() + inner.height() / 2, inner.width(),
                       inner.height() / 2);
    const AppTextStyle& title = AppTypography::titleSmall();
    const AppTextStyle& small = AppTypography::bodySmall();
    const QString total = index.data(RecentPurchasesModel::TotalRole).toString();
    painter->setFont(title.font);
    painter->setPen(AppColors::brandOrange());
    painter->drawText(top, Qt::AlignTrailing | Qt::AlignVCenter | Qt::TextSingleLine, total);
    // The 8 is the gap between the texts: with 276 inside and a total 60 wide, the number gets 276
    // - 68 = 208. On a very narrow card the max below stops the width going negative.
    const int totalWidth = QFontMetrics(title.font).horizontalAdvance(total) + 8;
    painter->setPen(title.color);
    painter->drawText(top, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(title.font)
                          .elidedText(index.data().toString(), Qt::ElideRight,
                                      std::max(top.width() - totalWidth, 0)));
    const QString date = index.data(RecentPurchasesModel::DateRole).toString();
    painter->setFont(small.font);
    painter->setPen(AppColors::muted());
    painter->drawText(bottom, Qt::AlignTrailing | Qt::AlignVCenter | Qt::TextSingleLine, date);
    const int dateWidth = QFontMetrics(small.font).horizontalAdvance(date) + 8;
    painter->drawText(bottom, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(small.font)
                          .elidedText(index.data(RecentPurchasesModel::SupplierRole).toString(),
                                      Qt::ElideRight, std::max(bottom.width() - dateWidth, 0)));
    painter->restore();
}

}  // namespace dovrel
