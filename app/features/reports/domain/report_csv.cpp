/*
 * Builds the header and the cells of report lines as string lists, one pair of functions for each
 * report. A cell's column is fixed only by its position, so a change to a header list needs the
 * same change in its cell function. Amounts go through MoneyRounding with the caller's digits, and
 * branch names that the row lacks are passed in. Joining and quoting the cells is left to the
 * caller.
 */
#include "features/reports/domain/report_csv.h"

#include "core/utils/money_rounding.h"

#include <QLocale>

namespace dovrel::ReportCsv {

namespace {

QString timeText(TimePoint t) { return formatFixed(t, QStringLiteral("yyyy/MM/dd hh:mm AP")); }

}  // namespace

QStringList salesHeaders() {
    return {QStringLiteral("رقم الفاتورة"), QStringLiteral("العميل"),       QStringLiteral("الفرع"),
            QStringLiteral("النوع"),        QStringLiteral("طريقة الدفع"),  QStringLiteral("التاريخ"),
            QStringLiteral("المجموع الفرعي"), QStringLiteral("الخصم"),      QStringLiteral("الضريبة"),
            QStringLiteral("المدفوع"),      QStringLiteral("المتبقي"),      QStringLiteral("الإجمالي")};
}

// The type is written as its stored value, not translated like the headers. The remaining amount
// is worked out from the row: a total of 100 with 130 paid leaves 0, not -30.
QStringList saleCells(const SalesReportRow& s, const QString& branchName, int decimals) {
    const auto money = [decimals](double amount) { return MoneyRounding::text(amount, decimals); };
    return {s.number,         s.customerName,      branchName,           s.type,
            s.paymentMethodName, timeText(s.createdAt), money(s.subtotal), money(s.discount),
            money(s.tax),     money(s.paidAmount), money(s.remaining()), money(s.total)};
}

QStringList purchasesHeaders() {
    return {QStringLiteral("رقم الفاتورة"), QStringLiteral("المورد"),         QStringLiteral("الفرع"),
            QStringLiteral("التاريخ"),      QStringLiteral("المجموع الفرعي"), QStringLiteral("الإجمالي")};
}

// Six cells, in the order of purchasesHeaders(); the row's quantity is not among them.
QStringList purchaseCells(const PurchasesReportRow& p, const QString& branchName, int decimals) {
    return {p.number,
            p.supplierName,
            branchName,
            timeText(p.createdAt),
            MoneyRounding::text(p.subtotal, decimals),
            MoneyRounding::text(p.total, decimals)};
}

QStringList productBalancesHeaders() {
    return {QStringLiteral("المنتج"),  QStringLiteral("التصنيف"),     QStringLiteral("الفرع"),
            QStringLiteral("الباركود"), QStringLiteral("الكمية"),      QStringLiteral("قيمة المخزون"),
            QStringLiteral("قيمة البيع"), QStringLiteral("عدد الحركات")};
}

// Both values are multiplied by the stock before rounding, so a stock of -3 at a cost of 10 gives
// -30.
QStringList productBalanceCells(const ProductBalanceRow& r, const QString& branchName,
                                int decimals) {
    return {r.nameAr,
            r.categoryName,
            branchName,
            r.barcode,
            QString::number(r.stock),
            MoneyRounding::text(r.costValue(), decimals),
            MoneyRounding::text(r.saleValue(), decimals),
            QString::number(r.movementCount)};
}

QStringList customerDebtsHeaders() {
    return {QStringLiteral("العميل"),  QStringLiteral("الهاتف"),       QStringLiteral("الفرع"),
            QStringLiteral("المدفوع"), QStringLiteral("المتبقي"),      QStringLiteral("عدد الفواتير"),
            QStringLiteral("آخر فاتورة")};
}

// A customer without an invoice gets an empty last cell instead of a shorter line, which keeps the
// seven columns aligned. The C locale keeps the date's digits Latin whatever the system's
// language.
QStringList customerDebtCells(const CustomerDebtRow& r, int decimals) {
    return {r.name,
            r.phone,
            r.branchName,
            MoneyRounding::text(r.paid, decimals),
            MoneyRounding::text(r.remaining(), decimals),
            QString::number(r.invoiceCount),
            r.lastInvoiceAt ? QLocale::c().toString(*r.lastInvoiceAt, QStringLiteral("yyyy/MM/dd"))
                            : QString()};
}

// Nothing is put between the prefix and the day, so the prefix must bring its own separator.
QString fileName(const QString& prefix, TimePoint day) {
    return prefix + formatFixed(day, QStringLiteral("yyyyMMdd")) + QStringLiteral(".csv");
}

}  // namespace dovrel::ReportCsv
