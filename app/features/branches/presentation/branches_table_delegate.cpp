#include "features/branches/presentation/branches_table_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_badge.h"
#include "features/branches/presentation/branches_table_model.h"
#include "shared/widgets/table_cell_painter.h"

#include <QPainter>

namespace dovrel {

namespace {

using Cell = TableCellPainter;

QFont cellFont() { return AppTypography::bodyMedium().withWeight(QFont::DemiBold).font; }
QFont nameFont() { return AppTypography::bodyMedium().withWeight(QFont::ExtraBold).font; }
QFont noteFont() { return AppTypography::labelSmall().withWeight(QFont::Bold).font; }

const BranchRow& rowOf(const QModelIndex& index) {
    return static_cast<const BranchesTableModel*>(index.model())->row(index.row());
}

QString iconOf(BranchRowAction action, const BranchRow& row) {
    switch (action) {
        case BranchRowAction::Select: return QStringLiteral("swap_horiz");
        case BranchRowAction::Edit: return QStringLiteral("edit");
        case BranchRowAction::MakePrimary: return QStringLiteral("star");
        case BranchRowAction::Toggle:
            return row.branch.isActive ? QStringLiteral("toggle_on") : QStringLiteral("toggle_off");
        case BranchRowAction::Delete: return QStringLiteral("delete");
    }
    return {};
}

}  // namespace

BranchesTableDelegate::BranchesTableDelegate(QObject* parent)
    : RowActionsDelegate(BranchesTableModel::ActionsColumn, branchRowActionCount, parent) {}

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

QSize BranchesTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    const int twoLines = QFontMetrics(nameFont()).height() + QFontMetrics(noteFont()).height();
    return {0, std::max(56, twoLines + 12)};
}

void BranchesTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    painter->save();
    painter->setLayoutDirection(option.direction);
    const QRect cell = option.rect;
    painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), AppColors::lightLine());
    const QRect inner = cell.adjusted(Cell::padding, 0, -Cell::padding, 0);
    const Qt::Alignment leading = Qt::AlignLeading | Qt::AlignVCenter;
    const BranchRow& row = rowOf(index);
    switch (index.column()) {
        case BranchesTableModel::NameColumn: {
            if (!row.branch.isPrimary) {
                Cell::paintLine(*painter, inner, nameFont(), AppColors::ink(), row.branch.name,
                                leading);
                break;
            }
            const int nameHeight = QFontMetrics(nameFont()).height();
            const int noteHeight = QFontMetrics(noteFont()).height();
            const int top = inner.center().y() - (nameHeight + noteHeight) / 2;
            Cell::paintLine(*painter, QRect(inner.left(), top, inner.width(), nameHeight),
                            nameFont(), AppColors::ink(), row.branch.name, leading);
            Cell::paintLine(*painter,
                            QRect(inner.left(), top + nameHeight, inner.width(), noteHeight),
                            noteFont(), AppColors::darkOrange(), QStringLiteral("الفرع الرئيسي"),
                            leading);
            break;
        }
        case BranchesTableModel::StatusColumn: {
            const AppBadge::Colors state = AppBadge::colors(row.branch.isActive
                                                                ? AppBadgeTone::Success
                                                                : AppBadgeTone::Neutral);
            const int width = Cell::paintPill(*painter, inner, 0, index.data().toString(),
                                              state.background, state.text, option.direction);
            if (row.isCurrent) {
                const AppBadge::Colors current = AppBadge::colors(AppBadgeTone::Accent);
                Cell::paintPill(*painter, inner, width + 6, QStringLiteral("الحالي"),
                                current.background, current.text, option.direction);
            }
            break;
        }
        case BranchesTableModel::ActionsColumn: {
            QList<Cell::Action> actions;
            for (int i = 0; i < branchRowActionCount; ++i) {
                const auto action = static_cast<BranchRowAction>(i);
                actions.append({iconOf(action, row),
                                action == BranchRowAction::Delete ? AppColors::errorRed()
                                                                  : AppColors::darkOrange(),
                                isEnabled(index, action)});
            }
            Cell::paintActions(*painter, cell, actions, option.direction);
            break;
        }
        default:
            Cell::paintLine(*painter, inner, cellFont(), AppColors::ink(), index.data().toString(),
                            leading);
    }
    painter->restore();
}

}  // namespace dovrel
