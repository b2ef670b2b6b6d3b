/*
 * Draws the cells of the customers table and supplies the icon and tooltip of each row button.
 * paintCell asks the model for the finished row and picks a drawing by column, returning false for
 * a column it leaves undrawn. Buttons are known by number, which is cast to CustomerRowAction, so
 * the enum's order is also the order of the buttons.
 */
#include "features/customers/presentation/customers_table_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_badge.h"
#include "features/customers/presentation/customer_type_color.h"
#include "features/customers/presentation/customers_table_model.h"

#include <QPainter>

namespace dovrel {

namespace {

using Cell = TableCellPainter;

// Without a default label a compiler can warn when a new action has no icon; a number outside the
// enum ends at the empty string below.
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

// The count goes to the base class apart from the enum, so the two must change together: Details
// is 0 and More is 4, which makes 5.
CustomersTableDelegate::CustomersTableDelegate(QObject* parent)
    : ListTableDelegate(CustomersTableModel::ActionsColumn, customerRowActionCount, parent) {}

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

TableCellPainter::Action CustomersTableDelegate::actionOf(const QModelIndex&,
                                                         int action) const {
    return {iconOf(static_cast<CustomerRowAction>(action)), AppColors::darkOrange()};
}

bool CustomersTableDelegate::paintCell(QPainter& painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index, const QRect& inner) const {
    // The cast is unchecked, so the view must use a CustomersTableModel directly; the indexes of a
    // proxy model would carry another type.
    const auto* model = static_cast<const CustomersTableModel*>(index.model());
    // row() returns a value made for this call, and binding it to a const reference keeps it alive
    // until the function ends.
    const CustomerListRow& row = model->row(index.row());
    switch (index.column()) {
        case CustomersTableModel::NameColumn:
            paintNameOverNote(painter, inner, row.customer.name,
                              row.customer.phone + QStringLiteral(" • ") + row.branchName,
                              AppColors::muted());
            return true;
        case CustomersTableModel::TypeColumn: {
            // One tone serves twice: in full for the text and at 0.14 opacity for the pill behind
            // it.
            const QColor tone = customerTypeColor(row.customer.type);
            Cell::paintPill(painter, inner, 0, row.typeLabel, AppColors::withAlpha(tone, 0.14),
                            tone, option.direction);
            return true;
        }
        case CustomersTableModel::StatusColumn: {
            // Only the colours are chosen here; the wording comes from the model's data(), so both
            // must read isActive the same way.
            const AppBadge::Colors state = AppBadge::colors(
                row.customer.isActive ? AppBadgeTone::Success : AppBadgeTone::Neutral);
            Cell::paintPill(painter, inner, 0, index.data().toString(), state.background,
                            state.text, option.direction);
            return true;
        }
        case CustomersTableModel::BalanceColumn:
            Cell::paintLine(painter, inner,
                            AppTypography::bodyMedium().withWeight(QFont::Bold).font,
                            row.inDebt ? AppColors::errorRed() : AppColors::green(),
                            row.balanceText, Qt::AlignLeading | Qt::AlignVCenter);
            return true;
        // The phone, branch and actions columns end here; phone and branch are already drawn under
        // the name.
        default: return false;
    }
}

}  // namespace dovrel
