#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

// Edits a number of labels: digits only, 1 or more, no upper limit worth meeting. Every edit
// gives its number at once; a field left empty, or reading 0, gives 1.
class CopiesSpinDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

}  // namespace dovrel
