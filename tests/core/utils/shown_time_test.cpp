#include "core/utils/shown_time.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::StringLiterals;

// Whatever locale the program runs under (Iraq's writes Arabic-Indic digits and its own marker),
// the digits stay Latin and the marker is "ص" or "م".
TEST(ShownTime, WritesTheDayPeriodInArabicWithLatinDigitsUnderAnyLocale) {
    struct Case {
        TimePoint time;
        QString pattern;
        QString shown;
    };
    const Case cases[] = {
        {localTime(2026, 4, 19, 0, 5), u"yyyy/MM/dd hh:mm a"_s, u"2026/04/19 12:05 ص"_s},  // midnight
        {localTime(2026, 4, 19, 11, 59), u"hh:mm a"_s, u"11:59 ص"_s},
        {localTime(2026, 4, 19, 12, 0), u"hh:mm a"_s, u"12:00 م"_s},  // noon
        {localTime(2026, 4, 19, 14, 30, 59), u"yyyy/MM/dd hh:mm AP"_s, u"2026/04/19 02:30 م"_s},
        {localTime(2026, 12, 31, 23, 59), u"yyyy/MM/dd | h:mm ap"_s, u"2026/12/31 | 11:59 م"_s},
        {localTime(2026, 4, 9, 9, 7), u"h:mm A"_s, u"9:07 ص"_s},
        // A quoted letter is text, and a 24-hour clock has no marker.
        {localTime(2026, 4, 19, 21, 7), u"'at' hh:mm a"_s, u"at 09:07 م"_s},
        {localTime(2026, 4, 19, 14, 30), u"yyyy/MM/dd - HH:mm"_s, u"2026/04/19 - 14:30"_s},
    };
    const QLocale before;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Arabic, QLocale::Iraq),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        for (const Case& c : cases) {
            EXPECT_EQ(formatShown(c.time, c.pattern), c.shown)
                << c.pattern.toStdString() << " under " << locale.name().toStdString();
        }
        // A day alone, of a time or picked on a calendar.
        EXPECT_EQ(shownTime(localTime(2026, 4, 9, 23, 59), ShownForm::day), u"2026/04/09"_s);
        EXPECT_EQ(shownDay(QDate(2026, 4, 9)), u"2026/04/09"_s);
    }
    QLocale::setDefault(before);
}

}  // namespace
}  // namespace dovrel
