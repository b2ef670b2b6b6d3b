/*
 * Draws the parts of a branch row that plain text cannot show and decides which of its icons can
 * be used. Each call fetches the BranchRow behind the index from the model, so the delegate keeps
 * no row data; its only state is the flag for deleting, which the screen sets on every refresh.
 * Action numbers arrive as int and are cast to BranchRowAction, so the enum's order is also the
 * order of the icons.
 */
#include "features/branches/presentation/branches_table_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_badge.h"
#include "features/branches/presentation/branches_table_model.h"

#include <QPainter>

namespace dovrel {

namespace {

using Cell = TableCellPainter;

// The cast is unchecked: the index must come straight from a BranchesTableModel, so a proxy model
// between it and the view would break this. The reference is good only until the next setRows().
const BranchRow& rowOf(const QModelIndex& index) {
    return static_cast<const BranchesTableModel*>(index.model())->row(index.row());
}

QString iconOf(BranchRowAction action, const BranchRow& row) {
    switch (action) {
        case BranchRowAction::Select: return QStringLiteral("swap_horiz");
        case BranchRowAction::Edit: return QStringLiteral("edit");
        case BranchRowAction::MakePrimary: return QStringLiteral("star");
        case BranchRowAction::Toggle:
            // The icon shows the present state, not the one a click leads to.
            return row.branch.isActive ? QStringLiteral("toggle_on") : QStringLiteral("toggle_off");
        case BranchRowAction::Delete: return QStringLiteral("delete");
    }
    return {};
}

}  // namespace

BranchesTableDelegate::BranchesTableDelegate(QObject* parent)
    : ListTableDelegate(BranchesTableModel::ActionsColumn, branchRowActionCount, parent) {}

// Select and MakePrimary are off where they would change nothing, while deleting is allowed or
// refused for all rows at once. For a branch that is both current and primary, only Edit, Toggle
// and perhaps Delete remain.
bool BranchesTableDelegate::isEnabled(const QModelIndex& index, BranchRowAction action) const {
    const BranchRow& row = rowOf(index);
    switch (action) {
        case BranchRowAction::Select: return !row.isCurrent;
        case BranchRowAction::MakePrimary: return !row.branch.isPrimary;
        case BranchRowAction::Delete: return deleteEnabled_;
        default: return true;
    }
}

QString BranchesTableDelegate::tooltip(BranchRowAction action) {
    switch (action) {
        case BranchRowAction::Select: return QStringLiteral("اعتماد كفرع حالي");
        case BranchRowAction::Edit: return QStringLiteral("تعديل");
        case BranchRowAction::MakePrimary: return QStringLiteral("تعيين كفرع رئيسي");
        case BranchRowAction::Toggle: return QStringLiteral("تفعيل / إيقاف");
        case BranchRowAction::Delete: return QStringLiteral("حذف");
    }
    return {};
}

TableCellPainter::Action BranchesTableDelegate::actionOf(const QModelIndex& index,
                                                        int action) const {
    const auto which = static_cast<BranchRowAction>(action);
    return {iconOf(which, rowOf(index)),
            which == BranchRowAction::Delete ? AppColors::errorRed() : AppColors::darkOrange()};
}

// Returns true when the cell has been painted here and false to leave it to the caller, as for the
// text and number columns.
bool BranchesTableDelegate::paintCell(QPainter& painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index, const QRect& inner) const {
    const BranchRow& row = rowOf(index);
    switch (index.column()) {
        case BranchesTableModel::NameColumn:
            if (!row.branch.isPrimary) {
                Cell::paintLine(painter, inner, nameFont(), AppColors::ink(), row.branch.name,
                                Qt::AlignLeading | Qt::AlignVCenter);
            } else {
                paintNameOverNote(painter, inner, row.branch.name,
                                  QStringLiteral("الفرع الرئيسي"), AppColors::darkOrange());
            }
            return true;
        case BranchesTableModel::StatusColumn: {
            const AppBadge::Colors state = AppBadge::colors(row.branch.isActive
                                                                ? AppBadgeTone::Success
                                                                : AppBadgeTone::Neutral);
            // The text comes from the model, so the badge and the display role cannot differ.
            const int width = Cell::paintPill(painter, inner, 0, index.data().toString(),
                                              state.background, state.text, option.direction);
            if (row.isCurrent) {
                const AppBadge::Colors current = AppBadge::colors(AppBadgeTone::Accent);
                // The second badge starts after the first with a gap of 6: if the first call
                // returns 48, this one is placed at 54.
                Cell::paintPill(painter, inner, width + 6, QStringLiteral("الحالي"),
                                current.background, current.text, option.direction);
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace dovrel
