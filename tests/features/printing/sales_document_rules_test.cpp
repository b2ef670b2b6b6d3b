/*
 * Pins down the rules that the sales documents are built on, without a store, a printer or a PDF:
 * which footer text wins, which paper name gives which page, and how amounts and times are
 * written. Each function is called directly with literal input, and page sizes are compared with
 * literal points, so a change in a formula shows up here first.
 */
#include "features/printing/domain/printed_text.h"
#include "features/printing/domain/receipt_footer.h"
#include "features/printing/domain/sales_page_formats.h"

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(ReceiptFooter, TakesTheFirstTextThatIsNotBlankInItsOrder) {
    struct Case {
        QString printer, design, message, note, expected;
    };
    // Each row blanks one more source from the left, so the next one wins. In the third a tab
    // counts as blank and the message comes back without its leading space; with all four blank
    // the result is empty.
    const Case cases[] = {
        {u"  مع السلامة "_s, u"تصميم"_s, u"رسالة"_s, u"ملاحظة"_s, u"مع السلامة"_s},
        {u"   "_s, u"تصميم"_s, u"رسالة"_s, u"ملاحظة"_s, u"تصميم"_s},
        {u""_s, u"\t"_s, u" رسالة"_s, u"ملاحظة"_s, u"رسالة"_s},
        {u""_s, u""_s, u""_s, u" ملاحظة "_s, u"ملاحظة"_s},
        {u" "_s, u""_s, u"\n"_s, u"  "_s, u""_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveReceiptFooter(c.printer, c.design, c.message, c.note), c.expected)
            << c.printer.toStdString() << "|" << c.design.toStdString();
    }
}

TEST(SalesPageFormats, OnlyExactly58mmGivesTheNarrowRoll) {
    // The narrow width equals 57 mm, as 57 x 72 / 25.4 is about 161.57. Other letter case, a
    // leading space or an empty name falls back to the 80 mm width.
    const struct {
        QString paper;
        double width;
    } cases[] = {{u"58mm"_s, 161.57}, {u"80mm"_s, 226.77},  {u"A4"_s, 226.77},
                 {u"58MM"_s, 226.77}, {u" 58mm"_s, 226.77}, {u""_s, 226.77}};
    for (const auto& c : cases) {
        EXPECT_NEAR(SalesPageFormats::rollWidth(c.paper), c.width, 0.005) << c.paper.toStdString();
        const PrintPageFormat roll = SalesPageFormats::roll(c.paper);
        EXPECT_NEAR(roll.sizePoints.width(), c.width, 0.005);
        EXPECT_EQ(roll.sizePoints.height(), 0);  // unbounded
        // 14.17 points are 5 mm; the A4 margin of 56.69 below is 20 mm.
        EXPECT_NEAR(roll.marginPoints, 14.17, 0.005);
    }
    const PrintPageFormat a4 = SalesPageFormats::a4Format();
    EXPECT_NEAR(a4.sizePoints.width(), 595.28, 0.005);
    EXPECT_NEAR(a4.sizePoints.height(), 841.89, 0.005);
    EXPECT_NEAR(a4.marginPoints, 56.69, 0.005);
}

TEST(PrintedText, AmountsAreRoundedHalfAwayFromZeroAtTheCurrencyDigitsWithoutGrouping) {
    // 1.0005 is held in binary slightly below the half and must still give 1.001. A value that
    // rounds to zero loses its sign, as -0.4 does.
    const struct {
        double value;
        int digits;
        const char* expected;
    } cases[] = {{2500.5, 0, "2501"},     {2499.49, 0, "2499"},
                 {1234567, 0, "1234567"}, {-2500.5, 0, "-2501"},
                 {-0.4, 0, "0"},          {10.005, 2, "10.01"},
                 {0.1 + 0.2, 2, "0.30"},  {12, 2, "12.00"},
                 {1.0005, 3, "1.001"},    {1234567.891, 3, "1234567.891"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PrintedText::amount(c.value, c.digits), QString::fromLatin1(c.expected))
            << c.value << " at " << c.digits;
    }
}

TEST(PrintedText, TimesUseLatinDigitsAndTheTwelveHourClockWithAnArabicDayPeriod) {
    // Seconds are dropped, not rounded: 14:30:59 stays 02:30. The hour after midnight is written
    // as 12.
    EXPECT_EQ(PrintedText::dateTime(localTime(2026, 4, 19, 14, 30, 59)), u"2026/04/19 02:30 م"_s);
    EXPECT_EQ(PrintedText::dateTime(localTime(2026, 12, 1, 0, 5)), u"2026/12/01 12:05 ص"_s);
}

}  // namespace
}  // namespace dovrel::test
