#pragma once

#include "core/utils/date_time.h"

#include <QString>

namespace dovrel {

// A time as a person reads it on a screen or a printed document, in a pattern of QLocale's
// ("yyyy/MM/dd hh:mm a", "HH:mm"): Latin digits whatever the locale, and the day-period marker
// ("a", "ap", "AP") written "ص" before noon and "م" from noon. Files (CSV, names) keep formatFixed.
QString formatShown(TimePoint t, const QString& pattern);

// The forms a time is shown in; each screen and page names its form instead of a pattern.
enum class ShownForm {
    dayAndTime,         // lists, settings, printed pages: "2026/04/19 - 14:05"
    dayAndTimeSeconds,  // one record's details: "2026/04/19 - 14:05:09"
    entryTime,          // entries' cards and tables: "2026/04/19 14:05"
    documentTime,       // documents, on screen and printed: "2026/04/19 02:05 م"
    shiftTime,          // work shifts: "2026/04/19 | 02:05 م"
    clock,              // the hour alone: "14:05"
    day,                // the day alone: "2026/04/19"
};
QString shownTime(TimePoint t, ShownForm form);

// A day picked on a calendar, written as a time's day alone: "2026/04/19".
QString shownDay(const QDate& day);

}  // namespace dovrel
