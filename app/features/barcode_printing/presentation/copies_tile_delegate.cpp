/*
 * Turns clicks and typing on a tile's copies stepper into copiesChanged signals and does not write
 * the model itself. A subclass places the stepper through stepperRect and may switch it off per
 * row through stepperEnabled. Minus and plus go through clickStepper, while a click on the number
 * opens an editor in the view, whose edits come back through commitData and setModelData. The
 * painted stepper and the editor share one box, computed from tileOf.
 */
#include "features/barcode_printing/presentation/copies_tile_delegate.h"

#include "features/barcode_printing/presentation/copies_stepper.h"

#include <QAbstractItemView>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace dovrel {

CopiesTileDelegate::CopiesTileDelegate(Shape shape, QObject* parent)
    : QStyledItemDelegate(parent), shape_(std::move(shape)) {}

CopiesTileDelegate::Click CopiesTileDelegate::clickOf(const QEvent* event) {
    const QEvent::Type type = event->type();
    // Qt sends a double click in place of the second press, so it counts as taken too; the release
    // after it gives Released like that of a single click.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return Click::NotTaken;
    }
    if (static_cast<const QMouseEvent*>(event)->button() != Qt::LeftButton) return Click::NotTaken;
    return type == QEvent::MouseButtonRelease ? Click::Released : Click::Taken;
}

bool CopiesTileDelegate::stepperEnabled(const QModelIndex&) const { return true; }

QRect CopiesTileDelegate::tileOf(const QStyleOptionViewItem& option) const {
    return {option.rect.left(), option.rect.top(), option.rect.width(), shape_.tileHeight};
}

int CopiesTileDelegate::copiesOf(const QModelIndex& index) const {
    // A missing or non-numeric value reads as 0 and so gives 1; a stored 5 stays 5.
    return std::max(1, index.data(shape_.copiesRole).toInt());
}

bool CopiesTileDelegate::clickStepper(const QStyleOptionViewItem& option, const QModelIndex& index,
                                      const QPoint& at) {
    const QRect box = stepperRect(tileOf(option), option.direction);
    const CopiesStepper::Part part = CopiesStepper::partAt(box, at, option.direction);
    if (part == CopiesStepper::Part::None) return false;
    const bool enabled = stepperEnabled(index);
    if (part == CopiesStepper::Part::Number) {
        auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget));
        if (enabled && view) view->edit(index);
    } else if (const auto next = CopiesStepper::stepped(part, copiesOf(index), enabled)) {
        Q_EMIT copiesChanged(index.row(), *next);
    }
    // True even when the button or the number is disabled, so the caller knows that the click
    // belonged to the stepper.
    return true;
}

QSize CopiesTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, shape_.tileHeight + shape_.gapBelow};
}

QWidget* CopiesTileDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    if (!stepperEnabled(index)) return nullptr;
    auto* self = const_cast<CopiesTileDelegate*>(this);
    // The view answers commitData by calling setModelData, so typing 12 emits copiesChanged with 1
    // and then with 12 while the field stays open.
    return CopiesStepper::createEditor(parent, shape_.fieldName,
                                       [self](QWidget* editor) { Q_EMIT self->commitData(editor); });
}

void CopiesTileDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    CopiesStepper::showValue(editor, copiesOf(index));
}

void CopiesTileDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                      const QModelIndex& index) const {
    Q_EMIT const_cast<CopiesTileDelegate*>(this)->copiesChanged(index.row(),
                                                         CopiesStepper::typedValue(editor));
}

void CopiesTileDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const {
    editor->setGeometry(stepperRect(tileOf(option), option.direction));
}

}  // namespace dovrel
