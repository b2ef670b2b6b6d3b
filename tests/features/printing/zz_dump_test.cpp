/*
 * Writes sample receipt, kitchen ticket and invoice PDFs to /tmp/printdump for looking at by eye,
 * comparing nothing itself. QFile creates no folders, so that one must exist before the run.
 */
#include "sales_print_fixture.h"
#include <QFile>
namespace dovrel::test {
namespace {
using Dump = SalesPrintTest;
TEST_F(Dump, Write) {
    Sale sale = sampleSale();
    auto write = [](const QString& n, const QByteArray& b) { QFile f(QStringLiteral("/tmp/printdump/") + n); f.open(QIODevice::WriteOnly); f.write(b); };
    write(QStringLiteral("receipt.pdf"), service().buildReceiptPdf(QStringLiteral("الفرع الرئيسي"), sale));
    write(QStringLiteral("kitchen.pdf"), service().buildKitchenTicketPdf(QStringLiteral("الفرع الرئيسي"), sale));
    write(QStringLiteral("invoice.pdf"), service().buildInvoicePdf(QStringLiteral("الفرع الرئيسي"), sale));
    // Cycles through the first three items to add forty numbered lines, copying each item before
    // the list grows.
    for (int i = 0; i < 40; ++i) { SaleItem it = sale.items[i % 3]; it.productName = QStringLiteral("Item %1 ").arg(i) + it.productName; sale.items << it; }
    setDesign({.showTaxNumber = true, .showTax = true});
    setStore({.currency = QStringLiteral("USD"), .taxNumber = QStringLiteral("310-555-0101")});
    sale.tax = 150.255;
    write(QStringLiteral("invoice_long.pdf"), service().buildInvoicePdf(QStringLiteral("فرع الكرادة"), sale));
    setPrinter({.paperSize = QStringLiteral("58mm")});
    // Takes a new sample sale, since `sale` now carries the forty extra lines and a tax.
    write(QStringLiteral("receipt58.pdf"), service().buildReceiptPdf(QStringLiteral("الفرع الرئيسي"), sampleSale()));
}
}
}
