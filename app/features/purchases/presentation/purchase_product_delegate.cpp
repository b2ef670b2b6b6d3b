/*
 * Paints a product tile and answers the tooltip of its add mark, taking texts and picture path
 * from the model's roles. Positions are worked out as distances from the reading start and then
 * mirrored by one helper, so a single layout serves both directions. The mark's rectangle comes
 * from the same function for painting and for the tooltip, which keeps the sensitive spot on the
 * drawn icon. The tile fills the upper part of its row, and the rest of the row is the gap to the
 * next one.
 */
#include "features/purchases/presentation/purchase_product_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "features/purchases/presentation/purchase_product_model.h"
#include "shared/widgets/table_cell_painter.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace dovrel {

namespace {

constexpr int kImage = 42;
constexpr int kPad = 10;
constexpr int kGap = 8;  // between tiles

// `from` counts from the reading start of the box. QRect::right() is left + width - 1, hence the +
// 1: in a box from 0 to 99, from 0 and width 42 give 0 to 41 left to right, and 58 to 99 right to
// left.
QRect logical(const QRect& box, int from, int width, Qt::LayoutDirection direction) {
    return direction == Qt::RightToLeft
               ? QRect(box.right() - from - width + 1, box.top(), width, box.height())
               : QRect(box.left() + from, box.top(), width, box.height());
}

}  // namespace

// A square of 28 at the end of the padded tile, centred in kRowHeight and not in `rect`, which
// also holds the gap. For a rect 380 wide at 0 the inner width is 360, so the mark spans 342 to
// 369 left to right, or 10 to 37 right to left, and starts (64 - 28) / 2 = 18 below the top.
QRect PurchaseProductDelegate::addMarkRect(const QRect& rect, Qt::LayoutDirection direction) {
    const QRect inner = rect.adjusted(kPad, 0, -kPad, 0);
    return logical(QRect(inner.left(), rect.top(), inner.width(), kRowHeight), inner.width() - 28,
                   28, direction)
        .adjusted(0, (kRowHeight - 28) / 2, 0, -(kRowHeight - 28) / 2);
}

bool PurchaseProductDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    if (event && event->type() == QEvent::ToolTip && index.isValid() &&
        addMarkRect(option.rect, option.direction).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), QStringLiteral("إضافة"), view);
        return true;
    }
    // Off the mark, a tooltip still open from it is taken down before the default handling runs.
    QToolTip::hideText();
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// 64 for the tile and 8 for the gap, 72 in all; `paint` has to leave those last 8 free.
QSize PurchaseProductDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, kRowHeight + kGap};
}

void PurchaseProductDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const Qt::LayoutDirection dir = option.direction;
    const QRect tile(option.rect.left(), option.rect.top(), option.rect.width(), kRowHeight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setLayoutDirection(dir);
    QPainterPath frame;
    // Moved in by half a pixel, so that the line of width 1 falls on whole pixels and stays inside
    // the tile.
    frame.addRoundedRect(QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter->fillPath(frame, (option.state & QStyle::State_MouseOver) ? AppColors::orangeSurface()
                                                                      : AppColors::white());
    painter->setPen(QPen(AppColors::line(), 1));
    painter->drawPath(frame);

    const QRect inner = tile.adjusted(kPad, 0, -kPad, 0);
    const QRect imageBox =
        logical(inner, 0, kImage, dir)
            .adjusted(0, (kRowHeight - kImage) / 2, 0, -(kRowHeight - kImage) / 2);
    // The product's own picture is tried first; an empty path or one that yields no image leads to
    // the fallback, and failing that to the drawn placeholder.
    QString path = index.data(PurchaseProductModel::ImageRole).toString();
    const QImage* image = path.isEmpty() ? nullptr : thumbnails_.image(path);
    if (!image && !fallback_.isEmpty()) image = thumbnails_.image(fallback_);
    if (image) {
        painter->drawImage(imageBox, *image);
    } else {
        QPainterPath box;
        box.addRoundedRect(QRectF(imageBox), 8, 8);
        painter->fillPath(box, AppColors::orangeSurface());
        MaterialIcon::paint(*painter, QRectF(imageBox).adjusted(9, 9, -9, -9),
                            QStringLiteral("inventory_2"), AppColors::brandOrange());
    }

    // The add mark and the cost at the end.
    const QRect addBox = addMarkRect(option.rect, dir);
    MaterialIcon::paint(*painter, QRectF(addBox), QStringLiteral("add_circle"),
                        AppColors::brandOrange());
    const AppTextStyle& costStyle = AppTypography::labelLarge();
    const QString cost = index.data(PurchaseProductModel::CostRole).toString();
    // The cost is measured first because the name gets what it leaves over.
    const int costWidth = QFontMetrics(costStyle.font).horizontalAdvance(cost);
    // Ends one gap before the mark. With an inner width of 360 and a cost 60 wide it starts at 360
    // - 28 - 8 - 60 = 264.
    const QRect costBox = logical(inner, inner.width() - 28 - kGap - costWidth, costWidth, dir);
    painter->setFont(costStyle.font);
    painter->setPen(AppColors::brandOrange());
    painter->drawText(costBox, Qt::AlignCenter | Qt::TextSingleLine, cost);

    const int textFrom = kImage + kGap;
    // Two gaps are taken off, one on each side of the cost. In the same tile the text starts at 50
    // and is 360 - 50 - 28 - 16 - 60 = 206 wide, ending at 256, one gap before the cost. A very
    // long cost could make this negative, so it is held at 0 below.
    const int textWidth = inner.width() - textFrom - 28 - 2 * kGap - costWidth;
    const QRect text = logical(inner, textFrom, std::max(textWidth, 0), dir);
    const QRect titleBox(text.left(), tile.top() + 10, text.width(), kRowHeight / 2 - 8);
    const QRect subBox(text.left(), tile.top() + kRowHeight / 2, text.width(), kRowHeight / 2 - 8);
    TableCellPainter::paintTitleOverSubtitle(*painter, titleBox, subBox, index.data().toString(),
                                             index.data(PurchaseProductModel::SubtitleRole).toString());
    painter->restore();
}

}  // namespace dovrel
