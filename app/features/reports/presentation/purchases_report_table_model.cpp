/*
 * Lists the columns of the purchases table, each a heading with a function that makes a cell's
 * text from a purchase. Their order must agree with the Column enum, which counts from zero:
 * supplier 1, branch 2, quantity 4.
 */
#include "features/reports/presentation/purchases_report_table_model.h"

#include "shared/widgets/page_widgets.h"

namespace dovrel {

PurchasesReportTableModel::PurchasesReportTableModel(Money money, QObject* parent)
    : ReportTableModel(parent) {
    using Purchase = PurchasesReportRow;
    // The branch column captures the model and looks the name up when a cell is read, so names set
    // after construction still show.
    setColumns({
        {QStringLiteral("رقم الفاتورة"), [](const Purchase& p) { return p.number; }, {}, true},
        {QStringLiteral("المورد"), [](const Purchase& p) { return p.supplierName; }},
        {QStringLiteral("الفرع"), [this](const Purchase& p) { return branchName(p.branchId); }},
        {QStringLiteral("التاريخ"), [](const Purchase& p) { return dateTimeText(p.createdAt); }},
        {QStringLiteral("عدد العناصر"),
         [](const Purchase& p) { return QString::number(p.quantity); }},
        {QStringLiteral("الإجمالي"), [money](const Purchase& p) { return money(p.total); }, {},
         true},
    });
}

}  // namespace dovrel
