/*
 * Checks the currency table, the lookup that turns stored text into one of its codes, and the
 * formatter built on both. Text goes through normalisation to a code, the code selects a row, and
 * the row supplies the symbol and the number of decimals. Input that cannot be matched ends at IQD
 * instead of failing, so callers get a usable row in these cases.
 */
#include "core/utils/currency_catalog.h"
#include "core/utils/currency_formatter.h"

#include <QSet>

#include <gtest/gtest.h>

#include <limits>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// The row count and the number of distinct codes are both 47, which rules out a code listed twice.
// Adding a currency means changing both numbers, and one of the sets below if it does not use two
// decimals.
TEST(CurrencyCatalog, TableHasEveryCurrencyOnceWithItsDigits) {
    const QList<CurrencyOption>& options = CurrencyCatalog::options();
    ASSERT_EQ(options.size(), 47);
    EXPECT_EQ(options.front().code, QStringLiteral("AED"));
    EXPECT_EQ(options.back().code, QStringLiteral("ZAR"));

    const QSet<QString> threeDigits = {u"BHD"_s, u"JOD"_s, u"KWD"_s, u"OMR"_s, u"TND"_s};
    const QSet<QString> noDigits = {u"IDR"_s, u"IQD"_s, u"IRR"_s, u"JPY"_s,
                                    u"KRW"_s, u"LBP"_s, u"SYP"_s, u"YER"_s};
    QSet<QString> codes;
    // A code in neither set is expected to have 2 decimals, so a new row with other digits fails
    // here until it is listed.
    for (const CurrencyOption& option : options) {
        codes.insert(option.code);
        const int expected = threeDigits.contains(option.code) ? 3
                             : noDigits.contains(option.code)  ? 0
                                                               : 2;
        EXPECT_EQ(option.decimalDigits, expected) << option.code.toStdString();
        EXPECT_FALSE(option.symbol.isEmpty() || option.nameAr.isEmpty() || option.nameEn.isEmpty())
            << option.code.toStdString();
    }
    EXPECT_EQ(codes.size(), 47);
}

// Surrounding spaces and letter case are ignored, then a code or an accepted symbol is looked up.
// Empty, blank and unknown text give IQD, so a result of IQD does not prove that the input named
// it.
TEST(CurrencyCatalog, NormalizeCode) {
    struct Case {
        QString input;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral(" kwd "), QStringLiteral("KWD")},
        {QStringLiteral("Usd"), QStringLiteral("USD")},
        {QStringLiteral("$"), QStringLiteral("USD")},
        {QStringLiteral(" € "), QStringLiteral("EUR")},
        {QStringLiteral("£"), QStringLiteral("GBP")},
        {QStringLiteral("د.ع"), QStringLiteral("IQD")},
        {QStringLiteral("ر.س"), QStringLiteral("SAR")},
        {QStringLiteral("د.إ"), QStringLiteral("AED")},
        {QString(), QStringLiteral("IQD")},
        {QStringLiteral("   "), QStringLiteral("IQD")},
        {QStringLiteral("XYZ"), QStringLiteral("IQD")},
        // symbols several currencies share are not aliases
        {QStringLiteral("kr"), QStringLiteral("IQD")},
        {QStringLiteral("¥"), QStringLiteral("IQD")},
        {QStringLiteral("﷼"), QStringLiteral("IQD")},
        // a symbol that names one row but is not an alias
        {QStringLiteral("د.ك"), QStringLiteral("IQD")},
    };
    for (const Case& c : cases) {
        // The input is added as UTF-8 because a failing case is otherwise hard to find in the
        // loop.
        EXPECT_EQ(CurrencyCatalog::normalizeCode(c.input), c.expected) << c.input.toStdString();
    }
}

// The lookup accepts what normalizeCode accepts, so a symbol or a lower-case code reaches the full
// row.
TEST(CurrencyCatalog, ResolveGivesTheRow) {
    const CurrencyOption& dinar = CurrencyCatalog::resolve(QStringLiteral("د.ع"));
    EXPECT_EQ(dinar.code, QStringLiteral("IQD"));
    EXPECT_EQ(dinar.symbol, QStringLiteral("د.ع"));
    EXPECT_EQ(dinar.decimalDigits, 0);
    // The label joins the Arabic name and the code in brackets.
    EXPECT_EQ(dinar.label(), QStringLiteral("دينار عراقي (IQD)"));

    const CurrencyOption& kuwaiti = CurrencyCatalog::resolve(QStringLiteral("kwd"));
    EXPECT_EQ(kuwaiti.code, QStringLiteral("KWD"));
    EXPECT_EQ(kuwaiti.decimalDigits, 3);
    EXPECT_EQ(kuwaiti.nameEn, QStringLiteral("Kuwaiti Dinar"));

    // Unknown text still gives a real row, so the result can be used without a check for a missing
    // one.
    EXPECT_EQ(CurrencyCatalog::resolve(QStringLiteral("nonsense")).code, QStringLiteral("IQD"));
}

// The currency sets the decimals and the language the place of the symbol. Rounding can carry into
// a new group: 999.9995 with three decimals becomes 1,000.000. 1.005 is stored as slightly less
// than itself, so rounding the binary value would give 1.00 where 1.01 is expected. The sign is
// settled after rounding: -0.4 without decimals is 0 and loses its minus, while -2.5 becomes -3.
// In English text the minus stands before the symbol, as in -$ 1,500.25.
TEST(CurrencyFormatter, Format) {
    struct Case {
        double amount;
        QString currency;
        QString language;
        QString expected;
    };
    const QString ar = QStringLiteral("ar");
    const QString en = QStringLiteral("en");
    // Not a number is shown as zero, so a bad amount does not put "nan" in front of a user.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Arabic text carries no bidi marks: it starts with the sign or the first digit.
    const Case cases[] = {
        {1500, QStringLiteral("IQD"), ar, QStringLiteral("1,500 د.ع")},
        {1499.5, QStringLiteral("IQD"), ar, QStringLiteral("1,500 د.ع")},
        {1234.5678, QStringLiteral("KWD"), ar, QStringLiteral("1,234.568 د.ك")},
        {1234.5678, QStringLiteral(" kwd "), en, QStringLiteral("د.ك 1,234.568")},
        {1234.5, QStringLiteral("USD"), en, QStringLiteral("$ 1,234.50")},
        {1234.5, QStringLiteral("USD"), ar, QStringLiteral("1,234.50 $")},
        {1234567.891, QStringLiteral(" usd "), en, QStringLiteral("$ 1,234,567.89")},
        {123456789012.345, QStringLiteral("USD"), en, QStringLiteral("$ 123,456,789,012.35")},
        {999.9995, QStringLiteral("KWD"), en, QStringLiteral("د.ك 1,000.000")},
        {999999.5, QStringLiteral("IQD"), ar, QStringLiteral("1,000,000 د.ع")},
        // half away from zero on the value as written, not on its binary neighbour
        {1.005, QStringLiteral("USD"), en, QStringLiteral("$ 1.01")},
        {2.675, QStringLiteral("USD"), en, QStringLiteral("$ 2.68")},
        {0.125, QStringLiteral("USD"), en, QStringLiteral("$ 0.13")},
        {-2.5, QStringLiteral("IQD"), ar, QStringLiteral("-3 د.ع")},
        {-1500.25, QStringLiteral("USD"), en, QStringLiteral("-$ 1,500.25")},
        {-1500.25, QStringLiteral("USD"), ar, QStringLiteral("-1,500.25 $")},
        // nothing left to be negative
        {-0.4, QStringLiteral("IQD"), ar, QStringLiteral("0 د.ع")},
        {-0.0, QStringLiteral("USD"), en, QStringLiteral("$ 0.00")},
        {0.004, QStringLiteral("USD"), en, QStringLiteral("$ 0.00")},
        {nan, QStringLiteral("IQD"), ar, QStringLiteral("0 د.ع")},
        // an unknown or stored-oddly currency falls back to the dinar
        {12.6, QString(), ar, QStringLiteral("13 د.ع")},
        {12.6, QStringLiteral("د.ع"), en, QStringLiteral("د.ع 13")},
        // only exactly "ar" puts the symbol after the number
        {5, QStringLiteral("EUR"), QStringLiteral("AR"), QStringLiteral("€ 5.00")},
        {5, QStringLiteral("EUR"), QString(), QStringLiteral("€ 5.00")},
        {5, QStringLiteral("MAD"), ar, QStringLiteral("5.00 د.م.")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrencyFormatter::format(c.amount, c.currency, c.language), c.expected)
            << c.amount << ' ' << c.currency.toStdString() << ' ' << c.language.toStdString();
    }
}

}  // namespace
}  // namespace dovrel
