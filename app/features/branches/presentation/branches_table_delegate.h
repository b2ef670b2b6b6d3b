#pragma once

#include <QStyledItemDelegate>

#include <optional>

namespace dovrel {

// The icon buttons of a branch row, in order.
enum class BranchRowAction { Select, Edit, MakePrimary, Toggle, Delete };
inline constexpr int branchRowActionCount = 5;

// Paints a branch row (name with its primary line, status badges, icon buttons) and reports a
// click on an enabled icon.
class BranchesTableDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setDeleteEnabled(bool enabled) { deleteEnabled_ = enabled; }
    // Whether the action can be used on that row.
    bool isEnabled(const QModelIndex& index, BranchRowAction action) const;
    static QString tooltip(BranchRowAction action);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

Q_SIGNALS:
    void actionTriggered(int row, dovrel::BranchRowAction action);

private:
    bool deleteEnabled_ = true;
};

}  // namespace dovrel
