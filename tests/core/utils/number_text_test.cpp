/*
 * Checks the conversion between typed text and numbers, for digits in Latin, Arabic-Indic and
 * Persian form. The readers return no value for text they refuse, so a typed 0 stays distinct from
 * empty or invalid input. In the other direction, an amount is written with a fixed number of
 * decimals, and that text must survive being read again.
 */
#include "core/utils/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(NumberText, TypedNumbersReadInLatinArabicIndicAndPersianDigits) {
    struct Case {
        QString text;
        std::optional<double> number;
    };
    // A comma is accepted where it groups three digits, so "1,500" reads as 1500 but "1,5" is
    // refused and not taken for a decimal. Text too large for a double is refused too, and does
    // not become infinity.
    const Case cases[] = {
        {u" 2500.75 "_s, 2500.75},
        {u"٢٥٠٠٫٧٥"_s, 2500.75},  // Arabic-Indic with the Arabic decimal separator
        {u"٢٥٠٠.٥"_s, 2500.5},
        {u"۱۲۵۰"_s, 1250},  // Persian
        {u"-٣"_s, -3},
        {u"0"_s, 0},
        {u""_s, std::nullopt},
        {u"   "_s, std::nullopt},
        {u"abc"_s, std::nullopt},
        {u"١٢a"_s, std::nullopt},
        {u"1,500"_s, 1500},  // grouped as amounts are shown
        {u"1,5"_s, std::nullopt},
        {u"NaN"_s, std::nullopt},
        {u"Infinity"_s, std::nullopt},
        {u"1e999"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseFiniteNumber(c.text), c.number) << c.text.toStdString();
    }
}

TEST(NumberText, WholeNumbersRefuseFractions) {
    struct Case {
        QString text;
        std::optional<int> number;
    };
    // A fraction is refused, not cut: "1.5" gives no value instead of 1.
    const Case cases[] = {
        {u" 12 "_s, 12}, {u"١٢"_s, 12},           {u"۳"_s, 3},
        {u"-1"_s, -1},   {u"1.5"_s, std::nullopt}, {u"٣٫٥"_s, std::nullopt},
        {u""_s, std::nullopt}, {u"x"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseWholeNumber(c.text), c.number) << c.text.toStdString();
    }
}

TEST(NumberText, LongWholeNumbersReachSixtyFourBits) {
    struct Case {
        QString text;
        std::optional<qint64> number;
    };
    // The first rows lie just outside the 32-bit range. Both 64-bit limits must read exactly,
    // which a detour through double could not do, and one past the upper limit is refused.
    const Case cases[] = {
        {u"2147483648"_s, 2147483648LL},
        {u" -2147483649 "_s, -2147483649LL},
        {u"٢١٤٧٤٨٣٦٤٨"_s, 2147483648LL},
        {u"9223372036854775807"_s, std::numeric_limits<qint64>::max()},
        {u"-9223372036854775808"_s, std::numeric_limits<qint64>::min()},
        {u"9223372036854775808"_s, std::nullopt},
        {u"2147483648.5"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseWholeNumber64(c.text), c.number) << c.text.toStdString();
    }
    // The short reading refuses what does not fit rather than wrapping it.
    EXPECT_EQ(parseWholeNumber(u"2147483648"_s), std::nullopt);
}

TEST(NumberText, ScannedCodesBecomeLatinDigitsAndNothingElseChanges) {
    EXPECT_EQ(latinDigits(u"٠١٢٣٤٥٦٧٨٩"_s), u"0123456789"_s);
    EXPECT_EQ(latinDigits(u"۰۱۲۳۴۵۶۷۸۹"_s), u"0123456789"_s);
    // Letters, the space and the hyphen stay as they are; just the digit at the end changes.
    EXPECT_EQ(latinDigits(u"قهوة 62p-١"_s), u"قهوة 62p-1"_s);
}

TEST(NumberText, AmountFieldsShowTheCurrencysDecimalsAndReadBackTheSame) {
    struct Case {
        double amount;
        int digits;
        QString text;
    };
    // Halves round away from zero by their decimal value, so 1.0005 at three digits shows 1.001. A
    // value that rounds to zero loses its minus sign, and no grouping comma is added.
    const Case cases[] = {
        {2.5, 2, u"2.50"_s},  {2.5, 0, u"3"_s},       {1.0005, 3, u"1.001"_s},
        {-0.4, 0, u"0"_s},    {252100.5, 0, u"252101"_s}, {1500, 3, u"1500.000"_s},
    };
    for (const Case& c : cases) {
        const QString text = amountFieldText(c.amount, c.digits);
        EXPECT_EQ(text, c.text) << c.amount << " at " << c.digits;
        // Rounding happens once: the text read back and formatted again must be identical, or a
        // field would change its amount just by being saved.
        EXPECT_EQ(amountFieldText(*parseFiniteNumber(text), c.digits), text);
    }
}

}  // namespace
}  // namespace dovrel
