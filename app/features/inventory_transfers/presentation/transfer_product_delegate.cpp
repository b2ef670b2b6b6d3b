/*
 * Paints one product chip straight from the model's roles, with no child widgets. The chip has a
 * fixed size, and its parts are placed by hand from an inner rectangle and mirrored when the view
 * runs right to left. Texts that may be too long are elided to their boxes.
 */
#include "features/inventory_transfers/presentation/transfer_product_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "features/inventory_transfers/presentation/transfer_product_model.h"
#include "shared/widgets/table_cell_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace dovrel {

// The cell is 10 pixels wider than the chip; the unpainted rest is the gap between neighbours.
QSize TransferProductDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {kWidth + 10, kHeight};
}

void TransferProductDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const bool rtl = option.direction == Qt::RightToLeft;
    // The chip sits at the leading edge. QRect::right() is left + width - 1, hence the + 1: in a
    // cell covering 0 to 219 the chip covers 10 to 219 right to left, and 0 to 209 left to right.
    const QRect chip(rtl ? option.rect.right() - kWidth + 1 : option.rect.left(), option.rect.top(),
                     kWidth, kHeight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Needed for Qt::AlignLeading below, which the painter resolves to right or left by its own
    // layout direction.
    painter->setLayoutDirection(option.direction);
    QPainterPath frame;
    // The half pixel inset centres the one pixel outline on whole pixels, so it stays crisp and
    // inside the chip.
    frame.addRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter->fillPath(frame, (option.state & QStyle::State_MouseOver) ? AppColors::orangeSurface()
                                                                      : AppColors::white());
    painter->setPen(QPen(AppColors::line(), 1));
    painter->drawPath(frame);

    const QRect inner = chip.adjusted(12, 10, -12, -10);
    const QRect addBox(rtl ? inner.left() : inner.right() - 23, inner.top(), 24, 24);
    MaterialIcon::paint(*painter, QRectF(addBox), QStringLiteral("add_circle"),
                        AppColors::brandOrange());
    const AppTextStyle& title = AppTypography::titleSmall();
    // The 30 pixels left out are the 24 of the add mark and a gap of 6. The inner width is 210 -
    // 24 = 186, so the name gets 156.
    const QRect titleBox = rtl ? QRect(inner.left() + 30, inner.top(), inner.width() - 30, 24)
                               : QRect(inner.left(), inner.top(), inner.width() - 30, 24);
    painter->setFont(title.font);
    painter->setPen(title.color);
    painter->drawText(titleBox, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(title.font)
                          .elidedText(index.data().toString(), Qt::ElideRight, titleBox.width()));
    const AppTextStyle& small = AppTypography::bodySmall();
    painter->setFont(small.font);
    painter->setPen(AppColors::muted());
    const QRect barcodeBox(inner.left(), inner.top() + 26, inner.width(), 20);
    painter->drawText(barcodeBox, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(small.font)
                          .elidedText(index.data(TransferProductModel::BarcodeRole).toString(),
                                      Qt::ElideRight, barcodeBox.width()));
    const QString available = index.data(TransferProductModel::AvailableRole).toString();
    const AppTextStyle& label = AppTypography::labelMedium();
    const int pillWidth = QFontMetrics(label.font).horizontalAdvance(available) + 20;
    // Measured from the bottom: the inner height is 96 - 20 = 76, so the pill takes rows 52 to 75,
    // below the barcode's 26 to 45.
    const QRect pill(rtl ? inner.right() - pillWidth + 1 : inner.left(), inner.bottom() - 23,
                     pillWidth, 24);
    TableCellPainter::PillStyle pillStyle;
    pillStyle.font = label.font;
    pillStyle.fill = AppColors::orangeSurface();
    pillStyle.text = AppColors::secondaryOrange();
    TableCellPainter::paintPill(*painter, QRectF(pill), available, pillStyle);
    painter->restore();
}

}  // namespace dovrel
