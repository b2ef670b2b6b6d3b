/*
 * Writes times and days for display in fixed patterns, with Arabic marks for the halves of the
 * day. shownTime() picks the pattern of a form and formatShown() fills it in, while a day alone
 * goes to shownDay(), which has no marker to replace.
 */
#include "core/utils/shown_time.h"

#include <QLocale>

namespace dovrel {

QString formatShown(TimePoint t, const QString& pattern) {
    // Qt needs a marker in the pattern to keep the 12-hour clock, and writes the C locale's
    // "AM"/"PM" there: each marker is fenced by a character no pattern holds, then replaced.
    const QChar fence(0x1);
    QString marked;
    marked.reserve(pattern.size() + 8);
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // Quoted letters are literal text, so an "a" there is no marker. A doubled quote flips the
        // state twice and leaves it unchanged.
        if (c == u'\'') quoted = !quoted;
        if (quoted || (c != u'a' && c != u'A')) {
            marked += c;
            continue;
        }
        // "ap" is one marker, so its second letter is skipped; left in, it would show as text.
        if (i + 1 < pattern.size() && (pattern.at(i + 1) == u'p' || pattern.at(i + 1) == u'P')) ++i;
        marked += fence + QStringLiteral("AP") + fence;
    }
    QString text = QLocale::c().toString(toQDateTime(t), marked);
    // Matching the fences too leaves a literal AM or PM in the pattern alone. For 14:05, "hh:mm a"
    // gives "02:05 م".
    text.replace(fence + QStringLiteral("AM") + fence, QStringLiteral("ص"));
    text.replace(fence + QStringLiteral("PM") + fence, QStringLiteral("م"));
    return text;
}

QString shownTime(TimePoint t, ShownForm form) {
    switch (form) {
        case ShownForm::dayAndTime: return formatShown(t, QStringLiteral("yyyy/MM/dd - HH:mm"));
        case ShownForm::dayAndTimeSeconds:
            return formatShown(t, QStringLiteral("yyyy/MM/dd - HH:mm:ss"));
        case ShownForm::entryTime: return formatShown(t, QStringLiteral("yyyy/MM/dd HH:mm"));
        case ShownForm::documentTime: return formatShown(t, QStringLiteral("yyyy/MM/dd hh:mm a"));
        case ShownForm::shiftTime: return formatShown(t, QStringLiteral("yyyy/MM/dd | hh:mm a"));
        case ShownForm::clock: return formatShown(t, QStringLiteral("HH:mm"));
        case ShownForm::day: return shownDay(toQDateTime(t).date());
    }
    return {};
}

QString shownDay(const QDate& day) {
    return QLocale::c().toString(day, QStringLiteral("yyyy/MM/dd"));
}

}  // namespace dovrel
