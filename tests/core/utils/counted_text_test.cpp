/*
 * Checks which form of an Arabic noun goes with a number, and that the number is written in front
 * of it.
 */
#include "core/utils/counted_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace dovrel {
namespace {

using namespace Qt::StringLiterals;

// The last two digits decide, without the sign: 02 takes the second form, 03 to 10 the third, the
// rest the first. So 102 goes like 2 and 110 like 10, but 111 like 11.
TEST(CountedText, TakesTheFormTheNumberAsks) {
    const CountedWord movement{u"حركة"_s, u"حركتان"_s, u"حركات"_s};
    const struct {
        qint64 count;
        QString shown;
    } cases[] = {
        {0, u"0 حركة"_s},      {1, u"1 حركة"_s},      {2, u"2 حركتان"_s},
        {3, u"3 حركات"_s},     {10, u"10 حركات"_s},   {11, u"11 حركة"_s},
        {99, u"99 حركة"_s},    {100, u"100 حركة"_s},  {101, u"101 حركة"_s},
        {102, u"102 حركتان"_s}, {103, u"103 حركات"_s}, {110, u"110 حركات"_s},
        {111, u"111 حركة"_s},  {200, u"200 حركة"_s},  {1000, u"1000 حركة"_s},
        {1005, u"1005 حركات"_s}, {-3, u"-3 حركات"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(countedText(c.count, movement), c.shown) << c.count;
}

// A word that reads in the accusative from 11 to 99 keeps the singular elsewhere.
TEST(CountedText, TakesItsOwnFormFromElevenToNinetyNine) {
    const CountedWord product{u"منتج"_s, u"منتجين"_s, u"منتجات"_s, u"منتجًا"_s};
    EXPECT_EQ(countedForm(1, product), u"منتج"_s);
    EXPECT_EQ(countedForm(11, product), u"منتجًا"_s);
    EXPECT_EQ(countedForm(99, product), u"منتجًا"_s);
    EXPECT_EQ(countedForm(100, product), u"منتج"_s);
    EXPECT_EQ(countedForm(101, product), u"منتج"_s);
    EXPECT_EQ(countedForm(115, product), u"منتجًا"_s);
    // The magnitude of this value does not fit in a qint64, so negating it to drop the sign would
    // overflow.
    EXPECT_EQ(countedForm(std::numeric_limits<qint64>::min(), product), u"منتجات"_s);  // ...08
}

}  // namespace
}  // namespace dovrel
