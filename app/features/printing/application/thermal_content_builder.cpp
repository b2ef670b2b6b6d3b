/*
 * Maps one prepared sale input to the texts of a roll document, either a customer receipt or a
 * kitchen ticket. Both share the heading, info lines, item names and quantities; prices and totals
 * are filled in for the receipt alone, and the ticket closes with a count of items. The design
 * switches and blank values decide which optional lines are left out.
 */
#include "features/printing/application/thermal_content_builder.h"

#include "core/utils/currency_catalog.h"
#include "features/printing/domain/printed_text.h"

namespace dovrel {

namespace {

// Covers a missing value and one of spaces alike; other text is returned untrimmed.
QString orDash(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty() ? *text : QStringLiteral("-");
}

}  // namespace

ThermalContent ThermalContentBuilder::build(const SalesDocumentInput& input,
                                            ThermalDocumentMode mode) {
    const Sale& sale = input.sale;
    const InvoiceDesignSettings& design = input.design;
    const bool receipt = mode == ThermalDocumentMode::receipt;
    const int digits = CurrencyCatalog::resolve(input.store.currency).decimalDigits;
    const auto money = [digits](double value) { return PrintedText::amount(value, digits); };

    ThermalContent out;
    out.logo = input.logo;
    // The receipt header wins over the store name, and the product name below stands in when both
    // are empty.
    const QString header =
        input.printer.receiptHeader.isEmpty() ? input.store.storeName : input.printer.receiptHeader;
    out.title = header.isEmpty() ? QStringLiteral("Dovrel Pos") : header;
    const QString storeName = input.store.storeName.trimmed();
    // Avoids printing the same name twice. With no receipt header the title is already the store
    // name, so nothing is added; header "Nile" with store name "Nile " is also equal after
    // trimming.
    if (!storeName.isEmpty() && storeName != header.trimmed())
        out.storeName = input.store.storeName;
    out.documentTitle = receipt ? QStringLiteral("إيصال بيع") : QStringLiteral("تذكرة تجهيز");

    out.infoLines << InfoLine{QStringLiteral("رقم الفاتورة"), sale.invoiceNumber}
                  << InfoLine{QStringLiteral("الوقت"), PrintedText::dateTime(sale.createdAt)};
    if (design.showBranch) out.infoLines << InfoLine{QStringLiteral("الفرع"), input.branchName};
    // An empty phone drops the line here, where the A4 invoice prints a dash.
    if (design.showPhone && !input.store.phone.isEmpty()) {
        out.infoLines << InfoLine{QStringLiteral("الهاتف"), input.store.phone};
    }
    out.infoLines << InfoLine{QStringLiteral("العميل"), sale.customerName}
                  << InfoLine{QStringLiteral("الدفع"), sale.paymentMethodName};
    if (design.showCashier) {
        out.infoLines << InfoLine{QStringLiteral("الكاشير"), orDash(sale.cashierName)};
    }

    for (const SaleItem& item : sale.items) {
        ThermalContent::Item line;
        line.name = item.productName;
        line.quantityText = QStringLiteral("الكمية: ") + QString::number(item.quantity) +
                            QLatin1Char(' ') + item.unitName;
        // On a ticket priceText keeps its default, so no price reaches the kitchen.
        if (receipt) {
            line.priceText = QStringLiteral("السعر: ") + money(item.unitPrice) +
                             QStringLiteral(" | الإجمالي: ") + money(item.total());
        }
        out.items << line;
    }

    if (receipt) {
        out.totals << InfoLine{QStringLiteral("الإجمالي الفرعي"), money(sale.subtotal)};
        if (design.showDiscount) {
            out.totals << InfoLine{QStringLiteral("الخصم"), money(sale.discount)};
        }
        // Needs the switch and a tax that passes the test at the currency's digits, while the
        // discount above is shown even at zero.
        if (design.showTax && PrintedText::isAboveZero(sale.tax, digits)) {
            out.totals << InfoLine{QStringLiteral("الضريبة"), money(sale.tax)};
        }
        out.closingLine = QStringLiteral("الإجمالي النهائي: ") + money(sale.total);
    } else {
        // Counts the sale's lines, not units: 3 of one product and 1 of another give 2.
        out.closingLine = QStringLiteral("عدد الأصناف: ") + QString::number(sale.items.size());
    }
    out.footer = input.footer;
    return out;
}

}  // namespace dovrel
