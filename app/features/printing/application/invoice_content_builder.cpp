/*
 * Maps one prepared sale input to the texts of the A4 invoice: heading, tags, details, summary,
 * item table and footer. It reads no settings or files itself, since the input already carries
 * them, and the design switches decide which optional lines appear. Amounts share one formatter
 * set to the digits of the store's currency.
 */
#include "features/printing/application/invoice_content_builder.h"

#include "core/utils/currency_catalog.h"
#include "features/printing/domain/printed_text.h"

namespace dovrel {

namespace {

// The trim serves the test alone: a text of spaces becomes a dash, while " Ali " comes back with
// its spaces.
QString orDash(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("-") : text;
}

}  // namespace

InvoiceContent InvoiceContentBuilder::build(const SalesDocumentInput& input) {
    const Sale& sale = input.sale;
    const InvoiceDesignSettings& design = input.design;
    const StoreSettings& store = input.store;
    const int digits = CurrencyCatalog::resolve(store.currency).decimalDigits;
    const auto money = [digits](double value) { return PrintedText::amount(value, digits); };

    InvoiceContent out;
    out.logo = input.logo;
    out.title = design.showStoreName ? store.storeName : QStringLiteral("Dovrel Pos");
    // A header text of spaces counts as none, and the fixed Arabic subtitle takes its place.
    const QString subtitle = design.headerText.trimmed();
    out.subtitle = subtitle.isEmpty() ? QStringLiteral("فاتورة مبيعات") : subtitle;
    out.fontScale = design.fontScale;

    out.tags << InfoLine{QStringLiteral("رقم الفاتورة"), sale.invoiceNumber}
             << InfoLine{QStringLiteral("التاريخ"), PrintedText::dateTime(sale.createdAt)};
    if (design.showBranch) out.tags << InfoLine{QStringLiteral("الفرع"), input.branchName};
    out.tags << InfoLine{QStringLiteral("طريقة الدفع"), sale.paymentMethodName};

    out.detailsTitle = QStringLiteral("بيانات الفاتورة");
    out.details << InfoLine{QStringLiteral("العميل"), sale.customerName};
    if (design.showCashier) {
        out.details << InfoLine{QStringLiteral("الكاشير"),
                                orDash(sale.cashierName.value_or(QString()))};
    }
    out.details << InfoLine{QStringLiteral("نوع الطلب"), PrintedText::saleType(sale.type)};
    if (design.showPhone) out.details << InfoLine{QStringLiteral("الهاتف"), orDash(store.phone)};
    if (design.showAddress) {
        out.details << InfoLine{QStringLiteral("العنوان"), orDash(store.address)};
    }
    // Unlike the phone and address, a blank tax number drops its line and prints no dash.
    if (design.showTaxNumber && !store.taxNumber.trimmed().isEmpty()) {
        out.details << InfoLine{QStringLiteral("الرقم الضريبي"), store.taxNumber};
    }

    out.summaryTitle = QStringLiteral("الملخص المالي");
    out.summary << InfoLine{QStringLiteral("الإجمالي الفرعي"), money(sale.subtotal)};
    // The discount line follows its switch alone and appears even at zero; the tax line below must
    // also pass the amount test.
    if (design.showDiscount) out.summary << InfoLine{QStringLiteral("الخصم"), money(sale.discount)};
    if (design.showTax && PrintedText::isAboveZero(sale.tax, digits)) {
        out.summary << InfoLine{QStringLiteral("الضريبة"), money(sale.tax)};
    }
    out.summary << InfoLine{QStringLiteral("المدفوع"), money(sale.paidAmount)};
    // Worked out here from the sale: a total of 100 with 60 paid leaves 40. The test uses the same
    // digits as the printed amount.
    const double remaining = sale.total - sale.paidAmount;
    if (PrintedText::isAboveZero(remaining, digits)) {
        out.summary << InfoLine{QStringLiteral("المتبقي"), money(remaining)};
    }
    out.grandTotal = QStringLiteral("الإجمالي النهائي: ") + money(sale.total);

    out.columns << QStringLiteral("الصنف") << QStringLiteral("الكمية") << QStringLiteral("السعر");
    // This switch must match the one in the item loop, or cells would stand under the wrong
    // headings: five columns and five cells with the discount, four of each without.
    if (design.showDiscount) out.columns << QStringLiteral("الخصم");
    out.columns << QStringLiteral("الإجمالي");
    for (const SaleItem& item : sale.items) {
        QStringList row{item.productName,
                        QString::number(item.quantity) + QLatin1Char(' ') + item.unitName,
                        money(item.unitPrice)};
        if (design.showDiscount) row << money(item.discount);
        row << money(item.total());
        out.rows << row;
    }
    out.footer = input.footer;
    return out;
}

}  // namespace dovrel
