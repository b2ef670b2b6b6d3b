/*
 * Translates a loaded sale into the texts and colours that the row delegate asks for by role. The
 * base class holds the rows and the paging, while names, type labels and money come from functions
 * given at construction. They are called on each request, so a row drawn again shows their current
 * answer.
 */
#include "features/previous_invoices/presentation/previous_invoice_list_model.h"

#include "core/theme/app_colors.h"
#include "shared/widgets/page_widgets.h"
#include "shared/widgets/record_row_delegate.h"

#include <QColor>

namespace dovrel {

using Roles = RecordRowDelegate;

PreviousInvoiceListModel::PreviousInvoiceListModel(Text customerName, Text branchName,
                                                   TypeLabel typeLabel, Money money,
                                                   QObject* parent)
    : PagedRowsModel(pageSize, parent),
      customerName_(std::move(customerName)),
      branchName_(std::move(branchName)),
      typeLabel_(std::move(typeLabel)),
      money_(std::move(money)) {}

QVariant PreviousInvoiceListModel::data(const QModelIndex& index, int role) const {
    // Null when the index has no sale; an empty value is then returned, as for a role not handled
    // here.
    const Sale* sale = rowOf(index);
    if (!sale) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Roles::TitleRole: return sale->invoiceNumber;
        case Roles::ColumnsRole:
            // The order must match the screen's header titles and the five colours below.
            return QStringList{customerName_(*sale), branchName_(*sale), typeLabel_(sale->type),
                               dateTimeText(sale->createdAt), money_(sale->total)};
        case Roles::ColumnColorsRole:
            return QVariantList{AppColors::ink(), AppColors::ink(), AppColors::ink(),
                                AppColors::muted(), AppColors::brandOrange()};
        case Roles::ActionTextRole: return QStringLiteral("تفاصيل");
        default: return {};
    }
}

}  // namespace dovrel
