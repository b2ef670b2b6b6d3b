/*
 * Paints one basket tile and turns mouse events on it into actions. The static rect functions
 * place each part from the tile's rectangle and the layout direction, and paint(), editorEvent()
 * and helpEvent() all measure from them, so what is drawn and what is clicked stay in step. The
 * base class sorts events through clickOf() and handles the copies through clickStepper(). The
 * remove button is handled here and only emits a signal with the row; the delegate changes no data
 * for it.
 */
#include "features/barcode_printing/presentation/barcode_basket_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "features/barcode_printing/presentation/barcode_selected_model.h"
#include "features/barcode_printing/presentation/copies_stepper.h"
#include "shared/widgets/table_cell_painter.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace dovrel {

namespace {

// Side padding at both ends of the tile. The widths below subtract it twice, once for each end.
constexpr int kPad = 10;
constexpr int kGap = 8;
constexpr int kGapBelow = 6;  // between tiles
constexpr int kRemove = 28;
// The stepper stands at the tile's end on the line of the price.
constexpr int kStepperTop = BarcodeBasketDelegate::kTileHeight - 8 - CopiesStepper::kHeight;

// A box `width` wide and `height` high, `from` pixels after the tile's start and `top` below
// its top.
QRect logical(const QRect& tile, int from, int width, int top, int height,
              Qt::LayoutDirection direction) {
    // QRect::right() is left + width - 1, hence the + 1 when mirroring. In a right-to-left tile
    // from x 0 to 299, a box 28 wide with `from` 10 starts at 299 - 10 - 28 + 1 = 262 and ends at
    // 289, which leaves the 10 pixels 290 to 299 free.
    const int y = tile.top() + top;
    return direction == Qt::RightToLeft ? QRect(tile.right() - from - width + 1, y, width, height)
                                        : QRect(tile.left() + from, y, width, height);
}

// The one source of the stepper's position: painting, the part rects and stepperRect() all use it,
// so a move made here reaches them together.
QRect stepperBox(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, tile.width() - kPad - CopiesStepper::kWidth, CopiesStepper::kWidth,
                   kStepperTop, CopiesStepper::kHeight, direction);
}

QString removeTooltip() { return QStringLiteral("إزالة"); }

}  // namespace

// The height given to the base must be the one the rects assume, because kStepperTop is derived
// from kTileHeight.
BarcodeBasketDelegate::BarcodeBasketDelegate(QObject* parent)
    : CopiesTileDelegate({kTileHeight, kGapBelow, BarcodeSelectedModel::CopiesRole,
                          QStringLiteral("basketCopiesField")},
                         parent) {}

QRect BarcodeBasketDelegate::nameRect(const QRect& tile, Qt::LayoutDirection direction) {
    // Stops short of the remove button: a tile 286 wide leaves 286 - 20 - 28 - 8 = 230 for the
    // name, which runs from 10 to 240, and the button starts at 248. The max keeps the width from
    // going negative in a very narrow tile.
    return logical(tile, kPad, std::max(0, tile.width() - 2 * kPad - kRemove - kGap), 6, 24,
                   direction);
}

QRect BarcodeBasketDelegate::barcodeRect(const QRect& tile, Qt::LayoutDirection direction) {
    // Gives way to the stepper's width, not the remove button's, and starts at 30, where the
    // name's box (6 + 24) ends.
    return logical(tile, kPad, std::max(0, tile.width() - 2 * kPad - CopiesStepper::kWidth - kGap),
                   30, 18, direction);
}

QRect BarcodeBasketDelegate::priceRect(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, kPad, std::max(0, tile.width() - 2 * kPad - CopiesStepper::kWidth - kGap),
                   kStepperTop, CopiesStepper::kHeight, direction);
}

QRect BarcodeBasketDelegate::removeRect(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, tile.width() - kPad - kRemove, kRemove, 6, kRemove, direction);
}

QRect BarcodeBasketDelegate::minusRect(const QRect& tile, Qt::LayoutDirection direction) {
    return CopiesStepper::minusRect(stepperBox(tile, direction), direction);
}

QRect BarcodeBasketDelegate::numberRect(const QRect& tile, Qt::LayoutDirection direction) {
    return CopiesStepper::numberRect(stepperBox(tile, direction), direction);
}

QRect BarcodeBasketDelegate::plusRect(const QRect& tile, Qt::LayoutDirection direction) {
    return CopiesStepper::plusRect(stepperBox(tile, direction), direction);
}

QRect BarcodeBasketDelegate::stepperRect(const QRect& tile, Qt::LayoutDirection direction) const {
    return stepperBox(tile, direction);
}

// The save and restore pair keeps the pen, hint and direction set here from leaking into the next
// tile, which the view paints with the same painter.
void BarcodeBasketDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const Qt::LayoutDirection dir = option.direction;
    const QRect tile = tileOf(option);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setLayoutDirection(dir);
    QPainterPath frame;
    // Half a pixel inwards centres the one-pixel pen on the pixels of the edge, so the antialiased
    // frame stays crisp and inside the tile.
    frame.addRoundedRect(QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter->fillPath(frame, AppColors::white());
    painter->setPen(QPen(AppColors::line(), 1));
    painter->drawPath(frame);

    // Leading means the left or the right depending on the layout direction, so one alignment
    // serves both.
    const auto start = Qt::AlignLeading | Qt::AlignVCenter;
    TableCellPainter::paintLine(*painter, nameRect(tile, dir), AppTypography::titleSmall().font,
                                AppTypography::titleSmall().color, index.data().toString(), start);
    TableCellPainter::paintLine(*painter, barcodeRect(tile, dir), AppTypography::bodySmall().font,
                                AppColors::muted(),
                                index.data(BarcodeSelectedModel::BarcodeRole).toString(), start);
    TableCellPainter::paintLine(*painter, priceRect(tile, dir),
                                AppTypography::labelLarge().withWeight(QFont::Bold).font,
                                AppColors::brandOrange(),
                                index.data(BarcodeSelectedModel::PriceRole).toString(), start);

    const QRect remove = removeRect(tile, dir);
    QPainterPath circle;
    circle.addEllipse(QRectF(remove).adjusted(1.5, 1.5, -1.5, -1.5));
    painter->fillPath(circle, AppColors::withAlpha(AppColors::errorRed(), 0.10));
    MaterialIcon::paint(*painter, QRectF(remove).adjusted(6, 6, -6, -6), QStringLiteral("close"),
                        AppColors::errorRed());

    // Enabled on each tile, where the picker passes the product's selection state instead.
    CopiesStepper::paint(*painter, stepperBox(tile, dir), copiesOf(index), true, dir);
    painter->restore();
}

bool BarcodeBasketDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    // Anything but a release ends here: a taken event is consumed without acting, the others are
    // reported as unhandled. Only after this test is the event known to be a mouse event, which
    // the cast below depends on.
    const Click click = clickOf(event);
    if (click != Click::Released) return click == Click::Taken;
    const QPoint at = static_cast<const QMouseEvent*>(event)->position().toPoint();
    if (removeRect(tileOf(option), option.direction).contains(at)) {
        // The receiver may remove the row while the signal is being handled, so `index` must not
        // be used after this line.
        Q_EMIT removeRequested(index.row());
        return true;
    }
    // The result is not needed: a release elsewhere on the tile does nothing, but is still
    // consumed.
    clickStepper(option, index, at);
    return true;
}

bool BarcodeBasketDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    // Only the remove button has a tooltip of its own. Other places fall through to Qt's handling,
    // which asks the model for its tooltip role.
    if (event->type() == QEvent::ToolTip &&
        removeRect(tileOf(option), option.direction).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), removeTooltip(), view->viewport());
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace dovrel
