/*
 * Converts between microsecond time points, QDateTime and ISO text. QDateTime stops at
 * milliseconds, so toIsoLocal() and parseIso() carry the finer digits beside it and join them by
 * arithmetic. toIsoLocal() writes local time without a zone, and parseIso() reads such text back
 * as local time, so both sides must use the same time zone to agree on the instant.
 */
#include "core/utils/date_time.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace dovrel {

using namespace std::chrono;

std::int64_t microsSinceEpoch(TimePoint t) { return t.time_since_epoch().count(); }

// Rounds towards the past, so -1 microsecond becomes -1 millisecond, not 0.
std::int64_t millisSinceEpoch(TimePoint t) {
    return floor<milliseconds>(t).time_since_epoch().count();
}

TimePoint timePointFromMicros(std::int64_t micros) { return TimePoint(microseconds(micros)); }

namespace {

// C++ division truncates towards zero: -1 / 1000 is 0 with remainder -1. The signs differ, so q
// drops to -1. Times before 1970 depend on this.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

QDateTime toQDateTime(TimePoint t) {
    // Drops the microseconds; going back through fromQDateTime() does not restore them.
    return QDateTime::fromMSecsSinceEpoch(floorDiv(microsSinceEpoch(t), 1000), Qt::LocalTime);
}

TimePoint fromQDateTime(const QDateTime& dt) {
    return TimePoint(microseconds(dt.toMSecsSinceEpoch() * 1000));
}

QString toIsoLocal(TimePoint t) {
    const std::int64_t micros = microsSinceEpoch(t);
    // Stays within 0 to 999 even before 1970: for -1 the floor is -1, and -1 + 1000 gives 999.
    const std::int64_t subMillis = micros - floorDiv(micros, 1000) * 1000;
    const QDateTime dt = toQDateTime(t);
    const QDate date = dt.date();
    const QTime time = dt.time();
    // Written digit by digit: every stored record carries a few of these, and a locale's
    // pattern formatter costs many times more.
    char text[32];
    // The longest text written here is 26 characters, which fits the buffer as long as the year
    // has four digits.
    char* at = text;
    const auto put = [&at](int value, int digits) {
        // Fills from the right, so 7 in two digits becomes "07"; digits beyond the width would be
        // lost.
        for (int i = digits - 1; i >= 0; --i) {
            at[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        at += digits;
    };
    const auto mark = [&at](char c) { *at++ = c; };
    // put() handles only non-negative years of up to four digits, so other years take the slower
    // formatter.
    if (date.year() < 0 || date.year() > 9999) {
        return QLocale::c().toString(dt, QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
               (subMillis != 0 ? QStringLiteral("%1").arg(subMillis, 3, 10, QLatin1Char('0'))
                               : QString());
    }
    put(date.year(), 4);
    mark('-');
    put(date.month(), 2);
    mark('-');
    put(date.day(), 2);
    mark('T');
    put(time.hour(), 2);
    mark(':');
    put(time.minute(), 2);
    mark(':');
    put(time.second(), 2);
    mark('.');
    put(time.msec(), 3);
    if (subMillis != 0) put(static_cast<int>(subMillis), 3);
    return QString::fromLatin1(text, at - text);
}

std::optional<TimePoint> parseIso(QStringView text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text.toString());
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
    // The pattern checks only digit counts; 2026-02-30 matches it and is rejected here.
    if (!date.isValid()) return std::nullopt;
    const int hour = m.capturedView(4).isEmpty() ? 0 : m.capturedView(4).toInt();
    const int minute = m.capturedView(5).isEmpty() ? 0 : m.capturedView(5).toInt();
    const int second = m.capturedView(6).isEmpty() ? 0 : m.capturedView(6).toInt();
    const QTime time(hour, minute, second);
    // Hour 24 and second 60 are rejected here.
    if (!time.isValid()) return std::nullopt;
    std::int64_t fractionMicros = 0;
    if (!m.capturedView(7).isEmpty()) {
        // Pads or cuts to six digits: "5" becomes 500000 microseconds, and "1234567" is cut to
        // 123456, not rounded.
        QString digits = m.captured(7).left(6);
        while (digits.size() < 6) digits += QLatin1Char('0');
        fractionMicros = digits.toLongLong();
    }
    QDateTime dt;
    const QStringView zone = m.capturedView(8);
    if (zone.isEmpty()) {
        dt = QDateTime(date, time, Qt::LocalTime);
    } else if (zone == u"Z") {
        dt = QDateTime(date, time, Qt::UTC);
    } else {
        const int sign = zone.front() == u'-' ? -1 : 1;
        // "+03:30" and "+0330" both become "0330", giving 12600 seconds; "+03" has no minutes and
        // gives 10800.
        const QString digits = zone.mid(1).toString().remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        dt = QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
    }
    if (!dt.isValid()) return std::nullopt;
    // The QDateTime was built from whole seconds, so the fraction is added exactly once.
    return TimePoint(microseconds(dt.toMSecsSinceEpoch() * 1000 + fractionMicros));
}

TimePoint localTime(int year, int month, int day, int hour, int minute, int second, int micros) {
    // Expects a valid date and time, as nothing is checked here, unlike in parseIso().
    const QDateTime dt(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
    return TimePoint(microseconds(dt.toMSecsSinceEpoch() * 1000 + micros));
}

QString formatFixed(TimePoint t, const QString& pattern) {
    return QLocale::c().toString(toQDateTime(t), pattern);
}

}  // namespace dovrel
