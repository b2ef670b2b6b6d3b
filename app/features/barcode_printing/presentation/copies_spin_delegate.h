#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

// Edits a number of labels: digits only, 1 or more, no upper limit worth meeting.
class CopiesSpinDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

}  // namespace dovrel
