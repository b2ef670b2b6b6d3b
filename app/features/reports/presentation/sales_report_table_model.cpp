/*
 * Describes the nine columns of the sales table, each as a title and a function from a row to its
 * text, some with a colour function or a closing flag as well.
 */
#include "features/reports/presentation/sales_report_table_model.h"

#include "shared/widgets/page_widgets.h"

namespace dovrel {

SalesReportTableModel::SalesReportTableModel(Money money, QObject* parent)
    : ReportTableModel(parent) {
    using Sale = SalesReportRow;
    // The order is tied to the Column enum: customer is 1, branch 2 and paid 6, counted from 0.
    // The branch and type functions hold this and look names up when called, so names set later
    // are used too.
    setColumns({
        {QStringLiteral("رقم الفاتورة"), [](const Sale& s) { return s.number; }, {}, true},
        {QStringLiteral("العميل"), [](const Sale& s) { return s.customerName; }},
        {QStringLiteral("الفرع"), [this](const Sale& s) { return branchName(s.branchId); }},
        {QStringLiteral("النوع"), [this](const Sale& s) { return typeLabel_(s.type); }},
        {QStringLiteral("طريقة الدفع"), [](const Sale& s) { return s.paymentMethodName; }},
        {QStringLiteral("التاريخ"), [](const Sale& s) { return dateTimeText(s.createdAt); }},
        {QStringLiteral("المدفوع"), [money](const Sale& s) { return money(s.paidAmount); },
         [](const Sale&) { return AppColors::green(); }},
        {QStringLiteral("المتبقي"), [money](const Sale& s) { return money(s.remaining()); },
         [](const Sale& s) {
             // A rest of 30 is red; 0 or less is muted.
             return s.remaining() > 0 ? AppColors::errorRed() : AppColors::muted();
         }},
        {QStringLiteral("الإجمالي"), [money](const Sale& s) { return money(s.total); }, {}, true},
    });
}

}  // namespace dovrel
