/*
 * Builds receipts, kitchen tickets and invoices and inspects the PDF bytes for page size, text and
 * fonts; nothing is sent to a printer. The print service works from the settings saved in the
 * fixture's store, so a test saves its paper or currency first and builds afterwards. Text checks
 * search the extracted text: they show that a text is present, not where it stands on the page.
 */
#include "core/platform/pdf_page_renderer.h"
#include "pdf_inspection.h"
#include "sales_print_fixture.h"

#include <QRegularExpression>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

using SalesDocumentsPdf = SalesPrintTest;

const QString kBranch = u"الفرع الرئيسي"_s;

TEST_F(SalesDocumentsPdf, RollDocumentsAreOnePageAsWideAsTheRoll) {
    const struct {
        QString paper;
        double width;
    } cases[] = {{u"80mm"_s, 226.77}, {u"58mm"_s, 161.57}, {u"A4"_s, 226.77}, {u""_s, 226.77}};
    for (const auto& c : cases) {
        // Must come before the inner loop, whose list builds both documents with the paper stored
        // at that moment.
        setPrinter({.paperSize = c.paper});
        for (const QByteArray& pdf : {service().buildReceiptPdf(kBranch, sampleSale()),
                                      service().buildKitchenTicketPdf(kBranch, sampleSale())}) {
            const PdfPageRenderer pages(pdf);
            ASSERT_EQ(pages.pageCount(), 1) << c.paper.toStdString();
            EXPECT_NEAR(pages.pageSize(0).width(), c.width, 0.005) << c.paper.toStdString();
            // A roll has no fixed height, so the page grows with its contents; 400 points, about
            // 141 mm, is a lower bound for this sale.
            EXPECT_GT(pages.pageSize(0).height(), 400);
            // The last text of the body is on the page.
            EXPECT_TRUE(pdfText(pdf).contains(u"شكرًا لز"_s)) << c.paper.toStdString();
        }
    }
}

TEST_F(SalesDocumentsPdf, TheKitchenTicketCarriesNoPrice) {
    // The receipt is the control: each price text must be found there, so its absence from the
    // ticket cannot be put down to the text extraction. 2500 is a unit price, 13000 the subtotal
    // and 12000 the total.
    const QString receipt = pdfText(service().buildReceiptPdf(kBranch, sampleSale()));
    const QString ticket = pdfText(service().buildKitchenTicketPdf(kBranch, sampleSale()));
    for (const QString& text :
         {u"إيصال بيع"_s, u"الإجمالي الفرعي"_s, u"2500"_s, u"13000"_s, u"12000"_s}) {
        EXPECT_TRUE(receipt.contains(text)) << text.toStdString();
        EXPECT_FALSE(ticket.contains(text)) << text.toStdString();
    }
    EXPECT_TRUE(ticket.contains(u"تذكرة تجهيز"_s));
    EXPECT_TRUE(ticket.contains(u"Pepsi 330ml"_s));
}

TEST_F(SalesDocumentsPdf, NumbersAndDatesStayWholeOnRightToLeftPages) {
    for (const QByteArray& pdf : {service().buildReceiptPdf(kBranch, sampleSale()),
                                  service().buildKitchenTicketPdf(kBranch, sampleSale()),
                                  service().buildInvoicePdf(kBranch, sampleSale())}) {
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(u"INV-20260419-0007"_s)) << text.toStdString();
        // The text tool lists the runs of a line in its own order: the date and the time stay
        // whole, and the day period is never written in English.
        EXPECT_TRUE(text.contains(u"2026/04/19"_s) && text.contains(u"02:30"_s)) << text.toStdString();
        // The word boundaries keep these letters from matching inside a longer word.
        EXPECT_FALSE(text.contains(QRegularExpression(u"\\b(AM|PM|am|pm)\\b"_s))) << text.toStdString();
        EXPECT_TRUE(text.contains(u"07700000000"_s));
    }
}

TEST_F(SalesDocumentsPdf, AmountsArePrintedAtTheStoreCurrencyDigits) {
    const QString iqd = pdfText(service().buildInvoicePdf(kBranch, sampleSale()));
    // 12000 is also the start of 12000.00, so the second check is the one that rules out decimals.
    EXPECT_TRUE(iqd.contains(u"12000"_s));
    EXPECT_FALSE(iqd.contains(u"12000.00"_s));

    // The code is stored in small letters and must still give two decimals.
    setStore({.currency = u"usd"_s});
    Sale sale = sampleSale();
    // Lies exactly on the half at two digits, so 2500.13 tells rounding from cutting off. The
    // total stays 12000.00 although a price changed, because it is a stored figure of the sale and
    // is not added up from the lines.
    sale.items[1].unitPrice = 2500.125;
    for (const QByteArray& pdf :
         {service().buildReceiptPdf(kBranch, sale), service().buildInvoicePdf(kBranch, sale)}) {
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(u"12000.00"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"2500.13"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"1000.00"_s)) << text.toStdString();
    }
}

TEST_F(SalesDocumentsPdf, TheInvoiceIsA4AndContinuesOnPagesThatRepeatTheHeaderRow) {
    Sale sale = sampleSale();
    sale.items.clear();
    // Line i has the quantity i at a price of 100, so the last one comes to 45 x 100 = 4500. The
    // number is padded to two digits because Item 1 would also be found inside Item 10.
    for (int i = 1; i <= 45; ++i) {
        sale.items << SaleItem{u"l%1"_s.arg(i),
                               u"p"_s,
                               u"Item %1"_s.arg(i, 2, 10, QLatin1Char('0')),
                               u"قطعة"_s,
                               i,
                               100,
                               0};
    }
    const QByteArray pdf = service().buildInvoicePdf(kBranch, sale);
    const PdfPageRenderer pages(pdf);
    // With a single page the repeated header row could not be seen.
    ASSERT_GE(pages.pageCount(), 2);
    for (int i = 0; i < pages.pageCount(); ++i) {
        EXPECT_NEAR(pages.pageSize(i).width(), 595.28, 0.005);
        EXPECT_NEAR(pages.pageSize(i).height(), 841.89, 0.005);
    }
    const QString text = pdfText(pdf);
    for (int i = 1; i <= 45; ++i) {
        EXPECT_TRUE(text.contains(u"Item %1"_s.arg(i, 2, 10, QLatin1Char('0')))) << i;
    }
    EXPECT_TRUE(text.contains(u"4500"_s));  // the last line's total
    // The column heading is counted over the whole document: one for each page means that each
    // page repeats the header row and that the word appears nowhere else.
    EXPECT_EQ(text.count(u"الصنف"_s), pages.pageCount());
}

TEST_F(SalesDocumentsPdf, EveryTextIsSetInCairo) {
    for (const QByteArray& pdf : {service().buildReceiptPdf(kBranch, sampleSale()),
                                  service().buildKitchenTicketPdf(kBranch, sampleSale()),
                                  service().buildInvoicePdf(kBranch, sampleSale())}) {
        const QStringList fonts = pdfFonts(pdf);
        // An empty list would let the loop below pass without checking a font.
        ASSERT_FALSE(fonts.isEmpty());
        for (const QString& font : fonts) {
            // An embedded subset carries six capitals and a plus sign before its name, as in
            // ABCDEF+Cairo-Bold. The anchors make a fallback font fail the match.
            EXPECT_TRUE(QRegularExpression(u"^([A-Z]{6}\\+)?Cairo-(Regular|Bold)$"_s)
                            .match(font)
                            .hasMatch())
                << font.toStdString();
        }
    }
}

}  // namespace
}  // namespace dovrel::test
