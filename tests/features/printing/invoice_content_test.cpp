/*
 * Checks the text that the invoice builder produces from a sale, a store and a design, before any
 * of it is drawn. Each test starts from the same input, changes a few fields, builds the content
 * and compares titles, labelled lines, columns and rows. One test pins the whole default result,
 * and the others cover the fallbacks and the flags that add or drop parts.
 */
#include "features/printing/application/invoice_content_builder.h"
#include "sales_print_fixture.h"

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Returns a fresh value on each call, so a test can change its copy without touching another's.
// Store and design keep their defaults.
SalesDocumentInput input() {
    SalesDocumentInput in;
    in.sale = sampleSale();
    in.branchName = u"فرع الكرادة"_s;
    in.footer = u"شكراً لزيارتكم"_s;
    return in;
}

// Drops the values, for tests that care about which lines appear and in what order.
QStringList labels(const QList<InfoLine>& lines) {
    QStringList out;
    for (const InfoLine& line : lines) out << line.label;
    return out;
}

TEST(InvoiceContent, TheInvoiceShowsTheSaleWithTheDefaultDesign) {
    InvoiceContent expected;
    expected.title = u"Dovrel Pos"_s;
    expected.subtitle = u"فاتورة بيع"_s;
    expected.tags = {{u"رقم الفاتورة"_s, u"INV-20260419-0007"_s},
                     {u"التاريخ"_s, u"2026/04/19 02:30 م"_s},
                     {u"الفرع"_s, u"فرع الكرادة"_s},
                     {u"طريقة الدفع"_s, u"نقدي"_s}};
    expected.detailsTitle = u"بيانات الفاتورة"_s;
    expected.details = {{u"العميل"_s, u"زبون نقدي"_s},
                        {u"الكاشير"_s, u"سارة"_s},
                        {u"نوع الطلب"_s, u"داخل الصالة"_s},
                        {u"الهاتف"_s, u"07700000000"_s},
                        {u"العنوان"_s, u"بغداد - العراق"_s}};
    expected.summaryTitle = u"الملخص المالي"_s;
    // The rows below add up to 3000 + 7000 + 3000 = 13000, and the 1000 discount leaves the grand
    // total of 12000. That much was paid, so there is no line for a remainder.
    expected.summary = {
        {u"الإجمالي الفرعي"_s, u"13000"_s}, {u"الخصم"_s, u"1000"_s}, {u"المدفوع"_s, u"12000"_s}};
    expected.grandTotal = u"الإجمالي النهائي: 12000"_s;
    expected.columns = {u"الصنف"_s, u"الكمية"_s, u"السعر"_s, u"الخصم"_s, u"الإجمالي"_s};
    // Quantity times price less the row's discount: 2 x 1500 = 3000, and 3 x 2500 - 500 = 7000.
    expected.rows = {{u"شاي كرك"_s, u"2 كوب"_s, u"1500"_s, u"0"_s, u"3000"_s},
                     {u"Pepsi 330ml"_s, u"3 علبة"_s, u"2500"_s, u"500"_s, u"7000"_s},
                     {sampleSale().items[2].productName, u"1 حبة"_s, u"3000"_s, u"0"_s, u"3000"_s}};
    expected.footer = u"شكراً لزيارتكم"_s;

    EXPECT_EQ(InvoiceContentBuilder::build(input()), expected);
}

// An empty store name stays empty while the name is shown, and the fixed title appears when it is
// hidden. Header text is trimmed, and text of nothing but spaces gives way to the default
// subtitle.
TEST(InvoiceContent, TitleAndSubtitleFollowTheDesign) {
    const struct {
        bool showStoreName;
        QString storeName, headerText, title, subtitle;
    } cases[] = {
        {true, u"متجر الريف"_s, u" فاتورة ضريبية "_s, u"متجر الريف"_s, u"فاتورة ضريبية"_s},
        {true, u""_s, u"   "_s, u""_s, u"فاتورة مبيعات"_s},
        {false, u"متجر الريف"_s, u""_s, u"Dovrel Pos"_s, u"فاتورة مبيعات"_s},
    };
    for (const auto& c : cases) {
        SalesDocumentInput in = input();
        in.design.showStoreName = c.showStoreName;
        in.design.fontScale = 1.25;
        in.design.headerText = c.headerText;
        in.store.storeName = c.storeName;
        const InvoiceContent invoice = InvoiceContentBuilder::build(in);
        EXPECT_EQ(invoice.title, c.title) << c.storeName.toStdString();
        EXPECT_EQ(invoice.subtitle, c.subtitle) << c.headerText.toStdString();
        // The scale has no fallback or rounding: it has to arrive in the content as it was set.
        EXPECT_EQ(invoice.fontScale, 1.25);
    }
}

// The sale's total is 12000. Paying 11999.6 leaves 0.4, which rounds to nothing and shows no line,
// while paying 4500.5 leaves 7499.5, shown as 7500. Overpaying with 15000 shows no negative
// remainder. With a tax of 250 and nothing paid the remainder is still 12000, so tax is not added
// on top of the total.
TEST(InvoiceContent, TheSummaryShowsWhatIsLeftToPayOnlyWhenSomethingIs) {
    const struct {
        double paid;
        double tax;
        QStringList summary;
        QString remaining;
    } cases[] = {
        {12000, 0, {u"الإجمالي الفرعي"_s, u"الخصم"_s, u"المدفوع"_s}, QString()},
        {15000, 0, {u"الإجمالي الفرعي"_s, u"الخصم"_s, u"المدفوع"_s}, QString()},
        {11999.6, 0, {u"الإجمالي الفرعي"_s, u"الخصم"_s, u"المدفوع"_s}, QString()},
        {0,
         250,
         {u"الإجمالي الفرعي"_s, u"الخصم"_s, u"الضريبة"_s, u"المدفوع"_s, u"المتبقي"_s},
         u"12000"_s},
        {4500.5, 0, {u"الإجمالي الفرعي"_s, u"الخصم"_s, u"المدفوع"_s, u"المتبقي"_s}, u"7500"_s},
    };
    for (const auto& c : cases) {
        SalesDocumentInput in = input();
        // The flag is on in all the cases, yet the tax line is expected for the tax of 250 alone:
        // a zero tax hides it.
        in.design.showTax = true;
        in.sale.paidAmount = c.paid;
        in.sale.tax = c.tax;
        const InvoiceContent invoice = InvoiceContentBuilder::build(in);
        EXPECT_EQ(labels(invoice.summary), c.summary) << c.paid;
        // An empty value means that no remainder is expected, which the label comparison above has
        // already settled. Otherwise the remainder has to be the last line.
        if (!c.remaining.isEmpty()) {
            EXPECT_EQ(invoice.summary.last().value, c.remaining);
        }
    }
}

TEST(InvoiceContent, DetailsAndColumnsFollowTheDesignFlags) {
    SalesDocumentInput in = input();
    in.design = in.design.copyWith({.showTaxNumber = true, .showDiscount = false});
    // Blank and empty contact fields keep their lines and show "-", as does the missing cashier
    // below.
    in.store = in.store.copyWith({.phone = u" "_s, .address = u""_s, .taxNumber = u"310-555"_s});
    in.sale.cashierName = std::nullopt;
    in.sale.type = SaleType::delivery;
    InvoiceContent invoice = InvoiceContentBuilder::build(in);
    EXPECT_EQ(invoice.details, (QList<InfoLine>{{u"العميل"_s, u"زبون نقدي"_s},
                                                {u"الكاشير"_s, u"-"_s},
                                                {u"نوع الطلب"_s, u"توصيل"_s},
                                                {u"الهاتف"_s, u"-"_s},
                                                {u"العنوان"_s, u"-"_s},
                                                {u"الرقم الضريبي"_s, u"310-555"_s}}));
    // Hiding discounts removes both the summary line and the column, but the amounts stay
    // discounted: the second row still totals 7000, not 7500.
    EXPECT_EQ(labels(invoice.summary), (QStringList{u"الإجمالي الفرعي"_s, u"المدفوع"_s}));
    EXPECT_EQ(invoice.columns, (QStringList{u"الصنف"_s, u"الكمية"_s, u"السعر"_s, u"الإجمالي"_s}));
    EXPECT_EQ(invoice.rows[1], (QStringList{u"Pepsi 330ml"_s, u"3 علبة"_s, u"2500"_s, u"7000"_s}));

    // These changes go on top of the earlier ones, so the tax number is still switched on and
    // discounts are still hidden.
    in.design = in.design.copyWith(
        {.showPhone = false, .showAddress = false, .showCashier = false, .showBranch = false});
    // A blank tax number drops its line altogether, unlike a blank phone or address, which shows
    // "-" while its flag is on.
    in.store.taxNumber = u"  "_s;
    in.sale.type = SaleType::cash;
    invoice = InvoiceContentBuilder::build(in);
    EXPECT_EQ(invoice.details,
              (QList<InfoLine>{{u"العميل"_s, u"زبون نقدي"_s}, {u"نوع الطلب"_s, u"نقدي"_s}}));
    // The branch tag goes with its flag, while the number, date and payment tags stay.
    EXPECT_EQ(labels(invoice.tags),
              (QStringList{u"رقم الفاتورة"_s, u"التاريخ"_s, u"طريقة الدفع"_s}));
}

}  // namespace
}  // namespace dovrel::test
