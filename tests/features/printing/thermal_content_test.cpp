/*
 * Checks the text that ThermalContentBuilder::build makes of a sale, comparing strings and lists
 * without rendering anything. input() wraps a sale in a complete SalesDocumentInput, a test
 * changes the sale, store, printer or design fields it is about, and the result is built as a
 * receipt or a ticket. The table tests take a new input for each row, so no row sees the changes
 * of the row before it.
 */
#include "features/printing/application/thermal_content_builder.h"
#include "sales_print_fixture.h"

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The sale is copied into the result, so a test may change the returned input without touching the
// sale it passed. The default argument is evaluated anew at each call.
SalesDocumentInput input(const Sale& sale = sampleSale()) {
    SalesDocumentInput in;
    in.sale = sale;
    in.branchName = u"الفرع الرئيسي"_s;
    in.logo = QByteArray("logo");
    in.footer = u"شكراً لزيارتكم"_s;
    return in;
}

// Keeps the order of the lines, so comparing the result checks their order as well as which of
// them are present.
QStringList labels(const QList<InfoLine>& lines) {
    QStringList out;
    for (const InfoLine& line : lines) out << line.label;
    return out;
}

TEST(ThermalContent, TheReceiptShowsTheSaleWithItsPricesAndTotals) {
    ThermalContent expected;
    expected.logo = QByteArray("logo");
    expected.title = u"Dovrel Pos"_s;
    expected.documentTitle = u"إيصال بيع"_s;
    expected.infoLines = {{u"رقم الفاتورة"_s, u"INV-20260419-0007"_s},
                          {u"الوقت"_s, u"2026/04/19 02:30 م"_s},
                          {u"الفرع"_s, u"الفرع الرئيسي"_s},
                          {u"الهاتف"_s, u"07700000000"_s},
                          {u"العميل"_s, u"زبون نقدي"_s},
                          {u"الدفع"_s, u"نقدي"_s},
                          {u"الكاشير"_s, u"سارة"_s}};
    // The second total is 7000, not 3 × 2500 = 7500, so a line's total is not simply price times
    // quantity. The subtotal adds the line totals: 3000 + 7000 + 3000 = 13000, and the discount of
    // 1000 leaves the final 12000.
    expected.items = {
        {u"شاي كرك"_s, u"الكمية: 2 كوب"_s, u"السعر: 1500 | الإجمالي: 3000"_s},
        {u"Pepsi 330ml"_s, u"الكمية: 3 علبة"_s, u"السعر: 2500 | الإجمالي: 7000"_s},
        {sampleSale().items[2].productName, u"الكمية: 1 حبة"_s, u"السعر: 3000 | الإجمالي: 3000"_s}};
    expected.totals = {{u"الإجمالي الفرعي"_s, u"13000"_s}, {u"الخصم"_s, u"1000"_s}};
    expected.closingLine = u"الإجمالي النهائي: 12000"_s;
    expected.footer = u"شكراً لزيارتكم"_s;

    EXPECT_EQ(ThermalContentBuilder::build(input(), ThermalDocumentMode::receipt), expected);
}

TEST(ThermalContent, TheKitchenTicketShowsNoPriceAndCountsLinesNotPieces) {
    Sale sale = sampleSale();
    // Three lines of two pieces make six pieces, so a closing count of 3 can only be the number of
    // lines.
    for (SaleItem& item : sale.items) item.quantity = 2;
    const ThermalContent ticket =
        ThermalContentBuilder::build(input(sale), ThermalDocumentMode::ticket);

    EXPECT_EQ(ticket.documentTitle, u"تذكرة تجهيز"_s);
    // Asserted rather than expected, because items[1] is read next.
    ASSERT_EQ(ticket.items.size(), 3);
    EXPECT_EQ(ticket.items[1].quantityText, u"الكمية: 2 علبة"_s);
    for (const ThermalContent::Item& item : ticket.items) EXPECT_TRUE(item.priceText.isEmpty());
    EXPECT_TRUE(ticket.totals.isEmpty());
    EXPECT_EQ(ticket.closingLine, u"عدد الأصناف: 3"_s);
    // The ticket drops prices and totals but keeps the same information lines as the receipt, in
    // the same order.
    EXPECT_EQ(ticket.infoLines,
              ThermalContentBuilder::build(input(sale), ThermalDocumentMode::receipt).infoLines);
}

TEST(ThermalContent, TheDesignFlagsChooseTheLines) {
    struct Case {
        const char* name;
        InvoiceDesignSettings::Changes design;
        QString phone;
        // A missing name and a blank one are separate cases, and both must print as "-" while the
        // cashier line is shown.
        std::optional<QString> cashier;
        double tax;
        QStringList info;
        QStringList totals;
        // Empty when the row expects no cashier line, which skips the check of its value.
        QString cashierShown;
    };
    const QStringList all{u"رقم الفاتورة"_s, u"الوقت"_s, u"الفرع"_s,  u"الهاتف"_s,
                          u"العميل"_s,       u"الدفع"_s, u"الكاشير"_s};
    // The tax line needs both its flag and an amount that is still above zero once rounded: 500 is
    // hidden with the flag off, 250 is shown, and 0.4 gives no line although the flag is on. The
    // phone line likewise disappears when the phone is empty, even with its flag untouched.
    const Case cases[] = {
        {"defaults",
         {},
         u"0770"_s,
         u"سارة"_s,
         0,
         all,
         {u"الإجمالي الفرعي"_s, u"الخصم"_s},
         u"سارة"_s},
        {"all off",
         {.showPhone = false,
          .showDiscount = false,
          .showTax = false,
          .showCashier = false,
          .showBranch = false},
         u"0770"_s,
         u"سارة"_s,
         500,
         {u"رقم الفاتورة"_s, u"الوقت"_s, u"العميل"_s, u"الدفع"_s},
         {u"الإجمالي الفرعي"_s},
         QString()},
        {"no phone, blank cashier, tax shown",
         {.showTax = true},
         QString(),
         u"  "_s,
         250,
         {u"رقم الفاتورة"_s, u"الوقت"_s, u"الفرع"_s, u"العميل"_s, u"الدفع"_s, u"الكاشير"_s},
         {u"الإجمالي الفرعي"_s, u"الخصم"_s, u"الضريبة"_s},
         u"-"_s},
        {"tax that rounds to nothing, no cashier",
         {.showTax = true},
         u"0770"_s,
         std::nullopt,
         0.4,
         all,
         {u"الإجمالي الفرعي"_s, u"الخصم"_s},
         u"-"_s},
    };
    for (const Case& c : cases) {
        SalesDocumentInput in = input();
        in.design = in.design.copyWith(c.design);
        in.store.phone = c.phone;
        in.sale.cashierName = c.cashier;
        in.sale.tax = c.tax;
        const ThermalContent receipt =
            ThermalContentBuilder::build(in, ThermalDocumentMode::receipt);
        EXPECT_EQ(labels(receipt.infoLines), c.info) << c.name;
        EXPECT_EQ(labels(receipt.totals), c.totals) << c.name;
        // The cashier is the last information line when shown. Without it, last() would be the
        // payment line.
        if (!c.cashierShown.isEmpty()) {
            EXPECT_EQ(receipt.infoLines.last().value, c.cashierShown) << c.name;
        }
    }
}

TEST(ThermalContent, TheTitleIsTheHeaderAndTheStoreNameIsNotRepeated) {
    // A header that is not empty wins and is printed as typed, then comes the store name, then
    // "Dovrel Pos". In the fourth row the two names differ only in outer spaces, so they count as
    // the same and the store line stays empty, while the title keeps its trailing space. A store
    // name of spaces alone gives no store line either.
    const struct {
        QString header, storeName, title, storeLine;
    } cases[] = {
        {u"مطعم الريف"_s, u"متجر الريف"_s, u"مطعم الريف"_s, u"متجر الريف"_s},
        {u""_s, u"متجر الريف"_s, u"متجر الريف"_s, u""_s},
        {u""_s, u""_s, u"Dovrel Pos"_s, u""_s},
        {u"متجر الريف "_s, u" متجر الريف"_s, u"متجر الريف "_s, u""_s},
        {u"مطعم"_s, u"   "_s, u"مطعم"_s, u""_s},
    };
    for (const auto& c : cases) {
        SalesDocumentInput in = input();
        in.printer.receiptHeader = c.header;
        in.store.storeName = c.storeName;
        const ThermalContent receipt =
            ThermalContentBuilder::build(in, ThermalDocumentMode::receipt);
        EXPECT_EQ(receipt.title, c.title) << c.header.toStdString();
        EXPECT_EQ(receipt.storeName, c.storeLine) << c.header.toStdString();
    }
}

TEST(ThermalContent, AmountsArePrintedAtTheStoreCurrencyDigits) {
    Sale sale = sampleSale();
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value directly to
    // two digits would give 2.67. The USD row expects 2.68.
    sale.items = {SaleItem{u"l1"_s, u"p1"_s, u"قهوة"_s, u"كوب"_s, 1, 2.675, 0}};
    sale.subtotal = 2.675;
    // A half at zero digits: the IQD row expects it to go up to 1, where rounding half to even
    // would give 0.
    sale.discount = 0.5;
    // Rounds to 0.001 at three digits and to nothing at two or none, so only the KWD row has a
    // third total.
    sale.tax = 0.0005;
    sale.total = 2.1755;
    const struct {
        QString currency;
        QString priceText;
        QStringList totals;  // subtotal, discount and, when above zero, tax
        QString closing;
    } cases[] = {
        {u"IQD"_s, u"السعر: 3 | الإجمالي: 3"_s, {u"3"_s, u"1"_s}, u"الإجمالي النهائي: 2"_s},
        {u"USD"_s,
         u"السعر: 2.68 | الإجمالي: 2.68"_s,
         {u"2.68"_s, u"0.50"_s},
         u"الإجمالي النهائي: 2.18"_s},
        {u"KWD"_s,
         u"السعر: 2.675 | الإجمالي: 2.675"_s,
         {u"2.675"_s, u"0.500"_s, u"0.001"_s},
         u"الإجمالي النهائي: 2.176"_s},
    };
    for (const auto& c : cases) {
        SalesDocumentInput in = input(sale);
        in.store.currency = c.currency;
        // Switched on for each currency, so that the rounded amount alone decides whether the tax
        // line appears.
        in.design.showTax = true;
        const ThermalContent receipt =
            ThermalContentBuilder::build(in, ThermalDocumentMode::receipt);
        EXPECT_EQ(receipt.items.first().priceText, c.priceText) << c.currency.toStdString();
        QStringList totals;
        for (const InfoLine& line : receipt.totals) totals << line.value;
        EXPECT_EQ(totals, c.totals) << c.currency.toStdString();
        EXPECT_EQ(receipt.closingLine, c.closing) << c.currency.toStdString();
    }
}

}  // namespace
}  // namespace dovrel::test
