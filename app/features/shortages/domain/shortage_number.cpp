/*
 * Writes shortage entry numbers and reads the sequence back from their end.
 */
#include "features/shortages/domain/shortage_number.h"

namespace dovrel {

QString nextShortageNumber(TimePoint today, std::int64_t sequence) {
    // Padding only widens: 42 gives "0042", while 12345 keeps all five digits.
    return QStringLiteral("SHR-") + formatFixed(today, QStringLiteral("yyyyMMdd")) +
           QLatin1Char('-') + QString::number(sequence).rightJustified(4, QLatin1Char('0'));
}

std::optional<std::int64_t> shortageNumberSequence(const QString& entryNumber) {
    // Walks back over ASCII digits: "SHR-20260419-0042" stops at index 13, leaving "0042".
    qsizetype start = entryNumber.size();
    while (start > 0 && entryNumber.at(start - 1) >= QLatin1Char('0') &&
           entryNumber.at(start - 1) <= QLatin1Char('9')) {
        --start;
    }
    if (start == entryNumber.size()) return std::nullopt;
    bool ok = false;
    const std::int64_t sequence = entryNumber.mid(start).toLongLong(&ok);
    // Digits too large for 64 bits give none.
    return ok ? std::optional<std::int64_t>(sequence) : std::nullopt;
}

}  // namespace dovrel
