/*
 * Runs one table of currencies and amounts through the field text, the above-zero test and
 * rounding, then checks the decimals and the grouped display text separately.
 */
#include "features/settings/application/store_money.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(StoreMoney, AmountsAreShownEditedAndComparedAtTheCurrencysDecimals) {
    struct Case {
        QString currency;
        double amount;
        QString field;
        bool aboveZero;
    };
    // Above zero is judged after rounding: 0.004 USD shows as 0.00 and so does not count, nor does
    // 0.4 IQD, which has no decimals and shows as 0. The sign $ gets two decimals, as USD does.
    const Case cases[] = {
        {u"IQD"_s, 2500.5, u"2501"_s, true},  {u"USD"_s, 2.5, u"2.50"_s, true},
        {u"KWD"_s, 2.5, u"2.500"_s, true},    {u"USD"_s, 0.004, u"0.00"_s, false},
        {u"IQD"_s, 0.4, u"0"_s, false},       {u"$"_s, 10.005, u"10.01"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency.toStdString());
        const StoreMoney money(c.currency, u"ar"_s);
        EXPECT_EQ(money.fieldText(c.amount), c.field);
        EXPECT_EQ(money.isAboveZero(c.amount), c.aboveZero);
        // What a field shows reads back as the amount it stands for.
        EXPECT_EQ(money.fieldText(money.round(c.amount)), c.field);
    }
    EXPECT_EQ(StoreMoney(u"USD"_s, u"ar"_s).decimals(), 2);
    EXPECT_EQ(StoreMoney(u"IQD"_s, u"ar"_s).format(1500), u"1,500 د.ع"_s);
}

}  // namespace
}  // namespace dovrel
