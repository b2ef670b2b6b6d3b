#pragma once

#include "core/utils/date_time.h"

#include <QString>

namespace dovrel {

// A time as a person reads it on a screen or a printed document, in a pattern of QLocale's
// ("yyyy/MM/dd hh:mm a", "HH:mm"): Latin digits whatever the locale, and the day-period marker
// ("a", "ap", "AP") written "ص" before noon and "م" from noon. Files (CSV, names) keep formatFixed.
QString formatShown(TimePoint t, const QString& pattern);

// A day and its time as lists, settings and printed pages write them: "2026/04/19 - 14:05".
QString shownDayAndTime(TimePoint t);

}  // namespace dovrel
