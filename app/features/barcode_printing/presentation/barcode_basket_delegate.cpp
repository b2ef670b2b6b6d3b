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
    const int y = tile.top() + top;
    return direction == Qt::RightToLeft ? QRect(tile.right() - from - width + 1, y, width, height)
                                        : QRect(tile.left() + from, y, width, height);
}

QRect stepperBox(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, tile.width() - kPad - CopiesStepper::kWidth, CopiesStepper::kWidth,
                   kStepperTop, CopiesStepper::kHeight, direction);
}

QRect tileOf(const QStyleOptionViewItem& option) {
    return {option.rect.left(), option.rect.top(), option.rect.width(),
            BarcodeBasketDelegate::kTileHeight};
}

int copiesOf(const QModelIndex& index) {
    return std::max(1, index.data(BarcodeSelectedModel::CopiesRole).toInt());
}

QString removeTooltip() { return QStringLiteral("إزالة"); }

}  // namespace

QRect BarcodeBasketDelegate::nameRect(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, kPad, std::max(0, tile.width() - 2 * kPad - kRemove - kGap), 6, 24,
                   direction);
}

QRect BarcodeBasketDelegate::barcodeRect(const QRect& tile, Qt::LayoutDirection direction) {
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

QSize BarcodeBasketDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, kTileHeight + kGapBelow};
}

void BarcodeBasketDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const Qt::LayoutDirection dir = option.direction;
    const QRect tile = tileOf(option);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setLayoutDirection(dir);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter->fillPath(frame, AppColors::white());
    painter->setPen(QPen(AppColors::line(), 1));
    painter->drawPath(frame);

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

    CopiesStepper::paint(*painter, stepperBox(tile, dir), copiesOf(index), true, dir);
    painter->restore();
}

bool BarcodeBasketDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    // Only the release acts, so that one click acts once.
    if (type != QEvent::MouseButtonRelease) return true;
    const Qt::LayoutDirection dir = option.direction;
    const QRect tile = tileOf(option);
    const QPoint at = mouse->position().toPoint();
    if (removeRect(tile, dir).contains(at)) {
        Q_EMIT removeRequested(index.row());
        return true;
    }
    const CopiesStepper::Part part = CopiesStepper::partAt(stepperBox(tile, dir), at, dir);
    if (part == CopiesStepper::Part::Number) {
        if (auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget))) {
            view->edit(index);
        }
    } else if (const auto next = CopiesStepper::stepped(part, copiesOf(index), true)) {
        Q_EMIT copiesChanged(index.row(), *next);
    }
    return true;
}

bool BarcodeBasketDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip &&
        removeRect(tileOf(option), option.direction).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), removeTooltip(), view->viewport());
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QWidget* BarcodeBasketDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex&) const {
    auto* self = const_cast<BarcodeBasketDelegate*>(this);
    return CopiesStepper::createEditor(parent, QStringLiteral("basketCopiesField"),
                                       [self](QWidget* editor) { Q_EMIT self->commitData(editor); });
}

void BarcodeBasketDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    CopiesStepper::showValue(editor, copiesOf(index));
}

void BarcodeBasketDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                         const QModelIndex& index) const {
    Q_EMIT const_cast<BarcodeBasketDelegate*>(this)->copiesChanged(index.row(),
                                                            CopiesStepper::typedValue(editor));
}

void BarcodeBasketDelegate::updateEditorGeometry(QWidget* editor,
                                                 const QStyleOptionViewItem& option,
                                                 const QModelIndex&) const {
    editor->setGeometry(stepperBox(tileOf(option), option.direction));
}

}  // namespace dovrel
