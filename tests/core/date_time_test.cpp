#include "core/utils/date_time.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

TEST(DateTime, IsoLocalKeepsMillisecondsAlwaysAndMicrosecondsWhenPresent) {
    EXPECT_EQ(toIsoLocal(localTime(2026, 4, 19, 14, 3, 5)), QStringLiteral("2026-04-19T14:03:05.000"));
    EXPECT_EQ(toIsoLocal(localTime(2026, 4, 19, 14, 3, 5, 120000)),
              QStringLiteral("2026-04-19T14:03:05.120"));
    EXPECT_EQ(toIsoLocal(localTime(2026, 4, 19, 14, 3, 5, 120457)),
              QStringLiteral("2026-04-19T14:03:05.120457"));
}

TEST(DateTime, ParsesWhatItWritesAndCommonServerForms) {
    const TimePoint t = localTime(2026, 12, 31, 23, 59, 58, 7);
    EXPECT_EQ(parseIso(toIsoLocal(t)), t);
    EXPECT_EQ(parseIso(u"2026-04-19"), localTime(2026, 4, 19));
    EXPECT_EQ(parseIso(u"2026-04-19 08:15:00"), localTime(2026, 4, 19, 8, 15));
    const auto utc = parseIso(u"2026-04-19T08:15:00.5Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(microsSinceEpoch(*utc) % 1000000, 500000);
    EXPECT_EQ(parseIso(u"2026-04-19T11:15:00+03:00"), parseIso(u"2026-04-19T08:15:00Z"));
}

TEST(DateTime, RejectsTextThatIsNotATime) {
    for (const char16_t* bad : {u"", u"yesterday", u"2026-13-01", u"2026-02-30T10:00:00",
                                u"2026-04-19T25:00:00", u"19/04/2026"}) {
        EXPECT_FALSE(parseIso(bad).has_value()) << QString::fromUtf16(bad).toStdString();
    }
}

TEST(DateTime, FixedPatternsUseLatinDigits) {
    EXPECT_EQ(formatFixed(localTime(2026, 4, 9), QStringLiteral("yyyyMMdd")), QStringLiteral("20260409"));
    EXPECT_EQ(formatFixed(localTime(2026, 4, 9), QStringLiteral("yyyy/MM/dd")),
              QStringLiteral("2026/04/09"));
}

}  // namespace
}  // namespace dovrel
