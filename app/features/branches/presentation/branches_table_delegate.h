#pragma once

#include "shared/widgets/list_table_delegate.h"

namespace dovrel {

// The icon buttons of a branch row, in order.
enum class BranchRowAction { Select, Edit, MakePrimary, Toggle, Delete };
inline constexpr int branchRowActionCount = 5;

// Paints a branch row (name with its primary line, status badges, icon buttons) and reports a
// click on an enabled icon.
class BranchesTableDelegate final : public ListTableDelegate {
public:
    explicit BranchesTableDelegate(QObject* parent = nullptr);

    void setDeleteEnabled(bool enabled) { deleteEnabled_ = enabled; }
    // Whether the action can be used on that row.
    bool isEnabled(const QModelIndex& index, BranchRowAction action) const;
    static QString tooltip(BranchRowAction action);

    bool actionEnabled(const QModelIndex& index, int action) const override {
        return isEnabled(index, static_cast<BranchRowAction>(action));
    }
    QString actionTooltip(const QModelIndex&, int action) const override {
        return tooltip(static_cast<BranchRowAction>(action));
    }

protected:
    bool paintCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QRect& inner) const override;
    TableCellPainter::Action actionOf(const QModelIndex& index, int action) const override;

private:
    bool deleteEnabled_ = true;
};

}  // namespace dovrel
