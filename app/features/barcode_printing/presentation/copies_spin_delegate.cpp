#include "features/barcode_printing/presentation/copies_spin_delegate.h"

#include "core/utils/number_text.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace dovrel {

QWidget* CopiesSpinDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QStringLiteral("copiesSpin"));
    spin->setRange(1, std::numeric_limits<int>::max());
    spin->setAlignment(Qt::AlignCenter);
    spin->setFrame(false);
    auto* self = const_cast<CopiesSpinDelegate*>(this);
    // The arrows and every key give their number at once, not when the field is left.
    connect(spin, &QSpinBox::valueChanged, self, [self, spin] { Q_EMIT self->commitData(spin); });
    connect(spin->findChild<QLineEdit*>(), &QLineEdit::textEdited, self,
            [self, spin] { Q_EMIT self->commitData(spin); });
    return spin;
}

void CopiesSpinDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* spin = qobject_cast<QSpinBox*>(editor);
    if (!spin) return;
    const int copies = std::max(1, index.data(Qt::EditRole).toInt());
    // While the user types, the text stays as long as it gives the stored number.
    const std::optional<int> typed = parseWholeNumber(spin->cleanText());
    const int given = typed && *typed >= 1 ? *typed : 1;
    if (given == copies && (spin->hasFocus() || !spin->cleanText().isEmpty())) return;
    const QSignalBlocker quiet(spin);  // showing the stored number is no edit
    spin->setValue(copies);
}

void CopiesSpinDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    auto* spin = qobject_cast<QSpinBox*>(editor);
    if (!spin) return;
    const std::optional<int> typed = parseWholeNumber(spin->cleanText());
    model->setData(index, typed && *typed >= 1 ? *typed : 1, Qt::EditRole);
}

}  // namespace dovrel
