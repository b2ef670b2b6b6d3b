#include "features/customers/presentation/customers_table_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_badge.h"
#include "features/customers/presentation/customer_type_color.h"
#include "features/customers/presentation/customers_table_model.h"
#include "shared/widgets/table_cell_painter.h"

#include <QPainter>

namespace dovrel {

namespace {

using Cell = TableCellPainter;

QFont cellFont() { return AppTypography::bodyMedium().withWeight(QFont::DemiBold).font; }
QFont nameFont() { return AppTypography::bodyMedium().withWeight(QFont::ExtraBold).font; }
QFont noteFont() { return AppTypography::labelSmall().withWeight(QFont::Bold).font; }

QString iconOf(CustomerRowAction action) {
    switch (action) {
        case CustomerRowAction::Details: return QStringLiteral("visibility");
        case CustomerRowAction::Edit: return QStringLiteral("edit");
        case CustomerRowAction::WhatsApp: return QStringLiteral("chat");
        case CustomerRowAction::Payment: return QStringLiteral("payments");
        case CustomerRowAction::More: return QStringLiteral("more_vert");
    }
    return {};
}

}  // namespace

CustomersTableDelegate::CustomersTableDelegate(QObject* parent)
    : RowActionsDelegate(CustomersTableModel::ActionsColumn, customerRowActionCount, parent) {}

QString CustomersTableDelegate::actionTooltip(const QModelIndex&, int action) const {
    switch (static_cast<CustomerRowAction>(action)) {
        case CustomerRowAction::Details: return QStringLiteral("تفاصيل");
        case CustomerRowAction::Edit: return QStringLiteral("تعديل");
        case CustomerRowAction::WhatsApp: return QStringLiteral("واتساب");
        case CustomerRowAction::Payment: return QStringLiteral("تسديد دين");
        case CustomerRowAction::More: return QStringLiteral("المزيد");
    }
    return {};
}

QSize CustomersTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    const int twoLines = QFontMetrics(nameFont()).height() + QFontMetrics(noteFont()).height();
    return {0, std::max(56, twoLines + 12)};
}

void CustomersTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const auto* model = static_cast<const CustomersTableModel*>(index.model());
    const CustomerListRow& row = model->row(index.row());
    painter->save();
    painter->setLayoutDirection(option.direction);
    const QRect cell = option.rect;
    painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), AppColors::lightLine());
    const QRect inner = cell.adjusted(Cell::padding, 0, -Cell::padding, 0);
    const Qt::Alignment leading = Qt::AlignLeading | Qt::AlignVCenter;
    switch (index.column()) {
        case CustomersTableModel::NameColumn: {
            const int nameHeight = QFontMetrics(nameFont()).height();
            const int noteHeight = QFontMetrics(noteFont()).height();
            const int top = inner.center().y() - (nameHeight + noteHeight) / 2;
            Cell::paintLine(*painter, QRect(inner.left(), top, inner.width(), nameHeight),
                            nameFont(), AppColors::ink(), row.customer.name, leading);
            Cell::paintLine(*painter,
                            QRect(inner.left(), top + nameHeight, inner.width(), noteHeight),
                            noteFont(), AppColors::muted(),
                            row.customer.phone + QStringLiteral(" • ") + row.branchName, leading);
            break;
        }
        case CustomersTableModel::TypeColumn: {
            const QColor tone = customerTypeColor(row.customer.type);
            Cell::paintPill(*painter, inner, 0, row.typeLabel, AppColors::withAlpha(tone, 0.14),
                            tone, option.direction);
            break;
        }
        case CustomersTableModel::StatusColumn: {
            const AppBadge::Colors state = AppBadge::colors(
                row.customer.isActive ? AppBadgeTone::Success : AppBadgeTone::Neutral);
            Cell::paintPill(*painter, inner, 0, index.data().toString(), state.background,
                            state.text, option.direction);
            break;
        }
        case CustomersTableModel::BalanceColumn:
            Cell::paintLine(*painter, inner,
                            AppTypography::bodyMedium().withWeight(QFont::Bold).font,
                            row.inDebt ? AppColors::errorRed() : AppColors::green(),
                            row.balanceText, leading);
            break;
        case CustomersTableModel::ActionsColumn: {
            QList<Cell::Action> actions;
            for (int i = 0; i < customerRowActionCount; ++i) {
                actions.append({iconOf(static_cast<CustomerRowAction>(i)), AppColors::darkOrange(),
                                true});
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
