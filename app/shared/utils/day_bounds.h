#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace dovrel {

// Stored times are ISO local text, so every moment of a day sorts at or after the day's date
// and before the next day's: a range of whole days is created_at >= dayStartText(first) AND
// created_at < dayAfterText(last), which keeps the last day's final second and its fractions.
inline QString dayStartText(const QDate& day) {
    return QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd"));
}

inline QString dayAfterText(const QDate& day) { return dayStartText(day.addDays(1)); }

}  // namespace dovrel
