#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <chrono>
#include <cstdint>
#include <optional>

namespace dovrel {

// Times are kept with microseconds; QDateTime only has milliseconds.
using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

std::int64_t microsSinceEpoch(TimePoint t);
std::int64_t millisSinceEpoch(TimePoint t);
TimePoint timePointFromMicros(std::int64_t micros);

// Local time, no zone designator, milliseconds always and microseconds when they are not zero:
// "2026-04-19T14:03:05.120" or "2026-04-19T14:03:05.120457". Always Latin digits.
QString toIsoLocal(TimePoint t);

// Reads ISO-8601 text: a date alone, or date and time with "T" or a blank, optional fraction
// (up to nine digits, kept to microseconds), optional "Z" or a +hh:mm / -hh:mm offset.
// Text without a zone is local time. Anything else gives none.
std::optional<TimePoint> parseIso(QStringView text);

QDateTime toQDateTime(TimePoint t);      // local time, milliseconds
TimePoint fromQDateTime(const QDateTime& dt);

// A local calendar date and time of day; used to build times in tests and reports.
TimePoint localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                    int micros = 0);

// Formats with a fixed pattern ("yyyyMMdd", "yyyy/MM/dd") in the C locale, so digits are Latin.
QString formatFixed(TimePoint t, const QString& pattern);

}  // namespace dovrel
