#include "features/barcode_printing/presentation/copies_spin_delegate.h"

#include <QSpinBox>

#include <limits>

namespace dovrel {

QWidget* CopiesSpinDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const {
    auto* spin = new QSpinBox(parent);
    spin->setRange(1, std::numeric_limits<int>::max());
    spin->setAlignment(Qt::AlignCenter);
    spin->setFrame(false);
    return spin;
}

}  // namespace dovrel
