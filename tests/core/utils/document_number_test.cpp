/*
 * Checks document numbers made of a prefix, the local date as yyyymmdd and a sequence number.
 */
#include "core/utils/document_number_generator.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

// The sequence is padded to at least four digits and never cut: 7 gives 0007, 12345 stays whole.
// The time of day has no effect, even in the last microsecond before midnight.
TEST(DocumentNumberGenerator, Generate) {
    struct Case {
        TimePoint date;
        int sequence;
        QString prefix;
        QString expected;
    };
    const Case cases[] = {
        {localTime(2026, 4, 19, 10, 30), 7, QStringLiteral("SAL"),
         QStringLiteral("SAL-20260419-0007")},
        {localTime(2026, 4, 19), 12345, QStringLiteral("SAL"),
         QStringLiteral("SAL-20260419-12345")},
        {localTime(2026, 4, 19), 0, QStringLiteral("SAL"), QStringLiteral("SAL-20260419-0000")},
        {localTime(2026, 1, 5, 23, 59, 59, 999999), 1, QStringLiteral("PUR"),
         QStringLiteral("PUR-20260105-0001")},
        {localTime(2027, 12, 31), 1000, QStringLiteral("JRN"), QStringLiteral("JRN-20271231-1000")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocumentNumberGenerator::generate(c.date, c.sequence, c.prefix), c.expected);
    }
}

TEST(DocumentNumberGenerator, DigitsStayLatinUnderALocaleWithOtherDigits) {
    // Holds the default locale, which is shared by the whole process; it is put back before the
    // check so that later tests do not inherit the Egyptian one.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString number =
        DocumentNumberGenerator::generate(localTime(2026, 4, 19), 7, QStringLiteral("SHF"));
    QLocale::setDefault(previous);
    EXPECT_EQ(number, QStringLiteral("SHF-20260419-0007"));
}

}  // namespace
}  // namespace dovrel
