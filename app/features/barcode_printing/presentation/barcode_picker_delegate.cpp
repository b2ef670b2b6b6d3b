/*
 * Paints one product tile of the picker and decides whether a click changes its copies or its
 * selection. The layout runs from the tile's start: check box, picture, text, then the stepper at
 * the far end, with `logical` mirroring it for right-to-left. The selection is read from the
 * model's check state on each use, so the delegate keeps no copy of it. Clicks pass through the
 * base's clickOf() and clickStepper() first, and what the stepper does not take becomes toggled().
 */
#include "features/barcode_printing/presentation/barcode_picker_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"
#include "features/barcode_printing/presentation/barcode_picker_model.h"
#include "features/barcode_printing/presentation/copies_stepper.h"
#include "shared/widgets/table_cell_painter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace dovrel {

namespace {

constexpr int kPad = 10;
constexpr int kGap = 8;
constexpr int kGapBelow = 4;  // between tiles
constexpr int kCheck = 20;

// A box `width` wide that starts `from` pixels after the tile's start, on the tile's line.
QRect logical(const QRect& tile, int from, int width, int height, Qt::LayoutDirection direction) {
    // Centres on the fixed tile height, not on the height of the rectangle passed in: a 20-pixel
    // check box starts (64 - 20) / 2 = 22 below the top, the 42-pixel picture 11 below.
    const int top = tile.top() + (BarcodePickerDelegate::kTileHeight - height) / 2;
    return direction == Qt::RightToLeft ? QRect(tile.right() - from - width + 1, top, width, height)
                                        : QRect(tile.left() + from, top, width, height);
}

// Shared by the stepper's box and the width of the text, so the text always ends kGap before the
// stepper.
int stepperStart(const QRect& tile) { return tile.width() - kPad - CopiesStepper::kWidth; }

QRect stepperBox(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, stepperStart(tile), CopiesStepper::kWidth, CopiesStepper::kHeight,
                   direction);
}

bool isSelected(const QModelIndex& index) {
    // A missing check state converts to 0, which is Qt::Unchecked.
    return index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

}  // namespace

BarcodePickerDelegate::BarcodePickerDelegate(QObject* parent)
    : CopiesTileDelegate({kTileHeight, kGapBelow, BarcodePickerModel::CopiesRole,
                          QStringLiteral("pickerCopiesField")},
                         parent) {}

QRect BarcodePickerDelegate::checkRect(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, kPad, kCheck, kCheck, direction);
}

QRect BarcodePickerDelegate::imageRect(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, kPad + kCheck + kGap, kImage, kImage, direction);
}

QRect BarcodePickerDelegate::minusRect(const QRect& tile, Qt::LayoutDirection direction) {
    return CopiesStepper::minusRect(stepperBox(tile, direction), direction);
}

QRect BarcodePickerDelegate::numberRect(const QRect& tile, Qt::LayoutDirection direction) {
    return CopiesStepper::numberRect(stepperBox(tile, direction), direction);
}

QRect BarcodePickerDelegate::plusRect(const QRect& tile, Qt::LayoutDirection direction) {
    return CopiesStepper::plusRect(stepperBox(tile, direction), direction);
}

QRect BarcodePickerDelegate::stepperRect(const QRect& tile, Qt::LayoutDirection direction) const {
    return stepperBox(tile, direction);
}

// Uses the same test as paint(), so the stepper is active exactly where it is drawn as active.
bool BarcodePickerDelegate::stepperEnabled(const QModelIndex& index) const {
    return isSelected(index);
}

void BarcodePickerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const Qt::LayoutDirection dir = option.direction;
    const QRect tile = tileOf(option);
    const bool selected = isSelected(index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setLayoutDirection(dir);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter->fillPath(frame, selected ? AppColors::orangeSurface() : AppColors::white());
    painter->setPen(QPen(selected ? AppColors::brandOrange() : AppColors::line(), 1));
    painter->drawPath(frame);

    // The check box.
    TableCellPainter::paintCheckBox(*painter, QRectF(checkRect(tile, dir)).adjusted(1, 1, -1, -1),
                                    selected);

    // The picture, else the store logo, else a placeholder.
    const QRect imageBox = imageRect(tile, dir);
    // An empty path skips the lookup. A null image, whether from that or from the cache, moves on
    // to the store logo, and if that gives none either, to the placeholder icon.
    const QString path = index.data(BarcodePickerModel::ImageRole).toString();
    const QImage* image = path.isEmpty() ? nullptr : thumbnails_.image(path);
    if (!image && !fallback_.isEmpty()) image = thumbnails_.image(fallback_);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(imageBox), 8, 8);
    if (image) {
        // A nested save, so that the rounded clip ends with the picture and does not cut off the
        // stepper and the text painted later.
        painter->save();
        painter->setClipPath(rounded);
        // Fits the whole picture without distortion: one of 400 by 200 becomes 42 by 21 and is
        // centred in the box.
        const QSize fitted = image->size().scaled(imageBox.size(), Qt::KeepAspectRatio);
        const QRect target(imageBox.center() - QPoint(fitted.width() / 2, fitted.height() / 2),
                           fitted);
        // White shows in the strips beside a picture that is not square and through its
        // transparent parts, instead of the orange of a selected tile.
        painter->fillPath(rounded, AppColors::white());
        painter->drawImage(target, *image);
        painter->restore();
    } else {
        painter->fillPath(rounded, AppColors::orangeSurface());
        MaterialIcon::paint(*painter, QRectF(imageBox).adjusted(9, 9, -9, -9),
                            QStringLiteral("inventory_2"), AppColors::brandOrange());
    }

    // The stepper at the end.
    CopiesStepper::paint(*painter, stepperBox(tile, dir), copiesOf(index), selected, dir);

    // The name over the barcode and SKU, between the picture and the stepper.
    const int textFrom = kPad + kCheck + kGap + kImage + kGap;
    // The text starts at 10 + 20 + 8 + 42 + 8 = 88. On a tile too narrow for everything its width
    // becomes 0 instead of negative.
    const int textWidth = std::max(0, stepperStart(tile) - kGap - textFrom);
    const QRect text = logical(tile, textFrom, textWidth, kTileHeight, dir);
    // Both lines share the text column: the name gets 26 pixels from 8 down, the subtitle 24 from
    // the middle at 32, which leaves 8 free at the bottom.
    const QRect titleBox(text.left(), tile.top() + 8, text.width(), kTileHeight / 2 - 6);
    const QRect subBox(text.left(), tile.top() + kTileHeight / 2, text.width(), kTileHeight / 2 - 8);
    TableCellPainter::paintTitleOverSubtitle(*painter, titleBox, subBox, index.data().toString(),
                                             index.data(BarcodePickerModel::SubtitleRole).toString());
    painter->restore();
}

bool BarcodePickerDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    // The event is cast to a mouse event only after NotTaken has been ruled out, since other kinds
    // of event arrive here too.
    const Click click = clickOf(event);
    if (click == Click::NotTaken) return false;
    const QPoint at = static_cast<const QMouseEvent*>(event)->position().toPoint();
    // The gap below a tile does nothing, and only the release acts.
    if (!tileOf(option).contains(at) || click == Click::Taken) return true;
    // The check box needs no hit test of its own, because a release outside the stepper toggles
    // wherever it falls on the tile. Toggling can reset the model, so `index` is not used
    // afterwards.
    if (!clickStepper(option, index, at)) Q_EMIT toggled(index.row());
    return true;
}

}  // namespace dovrel
