/*
 * Checks how times become ISO text and come back, with the fraction of a second as the delicate
 * part. Local times are built from their parts, written by toIsoLocal and read by parseIso; one
 * test compares the digits with Qt's C locale, others cover server forms, text to refuse and fixed
 * patterns.
 */
#include "core/utils/date_time.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

TEST(DateTime, IsoLocalKeepsMillisecondsAlwaysAndMicrosecondsWhenPresent) {
    // The last argument of localTime is in microseconds: 120000 is written .120, while 120457
    // needs all six digits.
    EXPECT_EQ(toIsoLocal(localTime(2026, 4, 19, 14, 3, 5)), QStringLiteral("2026-04-19T14:03:05.000"));
    EXPECT_EQ(toIsoLocal(localTime(2026, 4, 19, 14, 3, 5, 120000)),
              QStringLiteral("2026-04-19T14:03:05.120"));
    EXPECT_EQ(toIsoLocal(localTime(2026, 4, 19, 14, 3, 5, 120457)),
              QStringLiteral("2026-04-19T14:03:05.120457"));
}

TEST(DateTime, IsoLocalDigitsAgreeWithTheLocalesPattern) {
    // The digits are written by hand; the C locale's pattern is the reference.
    const TimePoint cases[] = {
        localTime(2026, 1, 1),
        localTime(2026, 12, 31, 23, 59, 59, 999999),
        localTime(2028, 2, 29, 0, 0, 0, 1),
        localTime(2026, 3, 29, 3, 30, 0, 5000),
        localTime(1999, 10, 31, 9, 5, 7, 40),
        localTime(987, 6, 15, 12, 0, 0),
        localTime(1, 1, 1, 0, 0, 0),
        localTime(9999, 12, 31, 23, 59, 59),
        timePointFromMicros(0),
        timePointFromMicros(-1),
    };
    for (const TimePoint t : cases) {
        const std::int64_t micros = microsSinceEpoch(t);
        // The remainder of a negative number is negative in C++, so it is shifted into 0 to 999.
        // For -1: -1 + 1000 = 999, and 999 % 1000 stays 999.
        const std::int64_t subMillis = ((micros % 1000) + 1000) % 1000;
        QString expected = QLocale::c().toString(toQDateTime(t),
                                                 QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        // Padded to three digits: 40 microseconds give .000 from the pattern and then 040, so
        // .000040. For 5000 the rest is 0 and the text stops at .005.
        if (subMillis != 0) expected += QStringLiteral("%1").arg(subMillis, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(toIsoLocal(t), expected) << micros;
        EXPECT_EQ(parseIso(toIsoLocal(t)), t) << micros;
    }
}

TEST(DateTime, ParsesWhatItWritesAndCommonServerForms) {
    const TimePoint t = localTime(2026, 12, 31, 23, 59, 58, 7);
    EXPECT_EQ(parseIso(toIsoLocal(t)), t);
    EXPECT_EQ(parseIso(u"2026-04-19"), localTime(2026, 4, 19));
    EXPECT_EQ(parseIso(u"2026-04-19 08:15:00"), localTime(2026, 4, 19, 8, 15));
    const auto utc = parseIso(u"2026-04-19T08:15:00.5Z");
    ASSERT_TRUE(utc);
    // The half second is checked alone, whatever the zone, since zone offsets are whole seconds.
    EXPECT_EQ(microsSinceEpoch(*utc) % 1000000, 500000);
    EXPECT_EQ(parseIso(u"2026-04-19T11:15:00+03:00"), parseIso(u"2026-04-19T08:15:00Z"));
}

TEST(DateTime, RejectsTextThatIsNotATime) {
    // February 30 has a month and a day that are each in range, so the date must be checked as a
    // whole.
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
