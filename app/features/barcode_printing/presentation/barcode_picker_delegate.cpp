#include "features/barcode_printing/presentation/barcode_picker_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/number_text.h"
#include "features/barcode_printing/presentation/barcode_picker_model.h"
#include "shared/widgets/table_cell_painter.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace dovrel {

namespace {

constexpr int kPad = 10;
constexpr int kGap = 8;
constexpr int kGapBelow = 4;  // between tiles
constexpr int kCheck = 20;
constexpr int kStepButton = 26;
constexpr int kNumber = 40;

// A box `width` wide that starts `from` pixels after the tile's start, on the tile's line.
QRect logical(const QRect& tile, int from, int width, int height, Qt::LayoutDirection direction) {
    const int top = tile.top() + (BarcodePickerDelegate::kTileHeight - height) / 2;
    return direction == Qt::RightToLeft ? QRect(tile.right() - from - width + 1, top, width, height)
                                        : QRect(tile.left() + from, top, width, height);
}

int stepperStart(const QRect& tile) { return tile.width() - kPad - 2 * kStepButton - kNumber; }

bool isSelected(const QModelIndex& index) {
    return index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

int copiesOf(const QModelIndex& index) {
    return std::max(1, index.data(BarcodePickerModel::CopiesRole).toInt());
}

void paintStepButton(QPainter& painter, const QRect& box, const QString& icon, bool enabled) {
    QPainterPath circle;
    circle.addEllipse(QRectF(box).adjusted(1.5, 1.5, -1.5, -1.5));
    painter.fillPath(circle, enabled ? AppColors::orangeSurface() : AppColors::pageBackground());
    MaterialIcon::paint(painter, QRectF(box).adjusted(5, 5, -5, -5), icon,
                        enabled ? AppColors::brandOrange() : AppColors::muted());
}

}  // namespace

QRect BarcodePickerDelegate::checkRect(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, kPad, kCheck, kCheck, direction);
}

QRect BarcodePickerDelegate::imageRect(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, kPad + kCheck + kGap, kImage, kImage, direction);
}

QRect BarcodePickerDelegate::minusRect(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, stepperStart(tile), kStepButton, kStepButton, direction);
}

QRect BarcodePickerDelegate::numberRect(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, stepperStart(tile) + kStepButton, kNumber, kStepButton, direction);
}

QRect BarcodePickerDelegate::plusRect(const QRect& tile, Qt::LayoutDirection direction) {
    return logical(tile, stepperStart(tile) + kStepButton + kNumber, kStepButton, kStepButton,
                   direction);
}

QSize BarcodePickerDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, kTileHeight + kGapBelow};
}

void BarcodePickerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const Qt::LayoutDirection dir = option.direction;
    const QRect tile(option.rect.left(), option.rect.top(), option.rect.width(), kTileHeight);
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
    const QRectF check = QRectF(checkRect(tile, dir)).adjusted(1, 1, -1, -1);
    QPainterPath box;
    box.addRoundedRect(check, 4, 4);
    if (selected) {
        painter->fillPath(box, AppColors::brandOrange());
        MaterialIcon::paint(*painter, check.adjusted(2, 2, -2, -2), QStringLiteral("check"),
                            AppColors::white());
    } else {
        painter->setPen(QPen(AppColors::muted(), 1.5));
        painter->drawPath(box);
    }

    // The picture, else the store logo, else a placeholder.
    const QRect imageBox = imageRect(tile, dir);
    const QString path = index.data(BarcodePickerModel::ImageRole).toString();
    const QImage* image = path.isEmpty() ? nullptr : thumbnails_.image(path);
    if (!image && !fallback_.isEmpty()) image = thumbnails_.image(fallback_);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(imageBox), 8, 8);
    if (image) {
        painter->save();
        painter->setClipPath(rounded);
        const QSize fitted = image->size().scaled(imageBox.size(), Qt::KeepAspectRatio);
        const QRect target(imageBox.center() - QPoint(fitted.width() / 2, fitted.height() / 2),
                           fitted);
        painter->fillPath(rounded, AppColors::white());
        painter->drawImage(target, *image);
        painter->restore();
    } else {
        painter->fillPath(rounded, AppColors::orangeSurface());
        MaterialIcon::paint(*painter, QRectF(imageBox).adjusted(9, 9, -9, -9),
                            QStringLiteral("inventory_2"), AppColors::brandOrange());
    }

    // The stepper at the end.
    const int copies = copiesOf(index);
    paintStepButton(*painter, minusRect(tile, dir), QStringLiteral("remove"), selected && copies > 1);
    paintStepButton(*painter, plusRect(tile, dir), QStringLiteral("add"), selected);
    const QRect number = numberRect(tile, dir);
    QPainterPath field;
    field.addRoundedRect(QRectF(number).adjusted(3.5, 0.5, -3.5, -0.5), 6, 6);
    painter->fillPath(field, AppColors::white());
    painter->setPen(QPen(AppColors::line(), 1));
    painter->drawPath(field);
    const AppTextStyle& numberStyle = AppTypography::labelLarge();
    painter->setFont(numberStyle.font);
    painter->setPen(selected ? numberStyle.color : AppColors::muted());
    painter->drawText(number, Qt::AlignCenter | Qt::TextSingleLine, QString::number(copies));

    // The name over the barcode and SKU, between the picture and the stepper.
    const int textFrom = kPad + kCheck + kGap + kImage + kGap;
    const int textWidth = std::max(0, stepperStart(tile) - kGap - textFrom);
    const QRect text = logical(tile, textFrom, textWidth, kTileHeight, dir);
    const QRect titleBox(text.left(), tile.top() + 8, text.width(), kTileHeight / 2 - 6);
    const QRect subBox(text.left(), tile.top() + kTileHeight / 2, text.width(), kTileHeight / 2 - 8);
    TableCellPainter::paintTitleOverSubtitle(*painter, titleBox, subBox, index.data().toString(),
                                             index.data(BarcodePickerModel::SubtitleRole).toString());
    painter->restore();
}

bool BarcodePickerDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QRect tile(option.rect.left(), option.rect.top(), option.rect.width(), kTileHeight);
    const QPoint at = mouse->position().toPoint();
    if (!tile.contains(at)) return true;  // the gap below a tile does nothing
    // Only the release acts, so that one click acts once.
    if (type != QEvent::MouseButtonRelease) return true;
    const Qt::LayoutDirection dir = option.direction;
    const bool selected = isSelected(index);
    const int copies = copiesOf(index);
    if (minusRect(tile, dir).contains(at)) {
        if (selected && copies > 1) Q_EMIT copiesChanged(index.row(), copies - 1);
        return true;
    }
    if (plusRect(tile, dir).contains(at)) {
        if (selected) Q_EMIT copiesChanged(index.row(), copies + 1);
        return true;
    }
    if (numberRect(tile, dir).contains(at)) {
        if (!selected) return true;
        if (auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget))) {
            view->edit(index);
        }
        return true;
    }
    Q_EMIT toggled(index.row());
    return true;
}

QWidget* BarcodePickerDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const {
    if (!isSelected(index)) return nullptr;
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("pickerCopiesField"));
    field->setAlignment(Qt::AlignCenter);
    field->setFrame(false);
    // Digits only, Latin, Arabic-Indic or Persian.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\u0660-\u0669\u06F0-\u06F9]{0,9}")), field));
    auto* self = const_cast<BarcodePickerDelegate*>(this);
    connect(field, &QLineEdit::textEdited, self, [self, field] { Q_EMIT self->commitData(field); });
    return field;
}

void BarcodePickerDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (!field) return;
    const int copies = copiesOf(index);
    // While the user types, the text stays as long as it gives the stored number (an empty
    // field gives 1).
    const std::optional<int> typed = parseWholeNumber(field->text());
    const int given = typed && *typed >= 1 ? *typed : 1;
    if (given != copies || (field->text().isEmpty() && !field->hasFocus())) {
        field->setText(QString::number(copies));
    }
}

void BarcodePickerDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                         const QModelIndex& index) const {
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (!field) return;
    const std::optional<int> typed = parseWholeNumber(field->text());
    Q_EMIT const_cast<BarcodePickerDelegate*>(this)->copiesChanged(
        index.row(), typed && *typed >= 1 ? *typed : 1);
}

void BarcodePickerDelegate::updateEditorGeometry(QWidget* editor,
                                                 const QStyleOptionViewItem& option,
                                                 const QModelIndex&) const {
    const QRect tile(option.rect.left(), option.rect.top(), option.rect.width(), kTileHeight);
    editor->setGeometry(numberRect(tile, option.direction).adjusted(4, 1, -4, -1));
}

}  // namespace dovrel
