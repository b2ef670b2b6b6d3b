/*
 * Joins prefix, day and sequence with hyphens; a sequence past 9999 keeps all its digits: 12345
 * stays 12345.
 */
#include "core/utils/document_number_generator.h"

namespace dovrel {

QString DocumentNumberGenerator::generate(TimePoint date, int sequence, const QString& prefix) {
    return prefix + QLatin1Char('-') + formatFixed(date, QStringLiteral("yyyyMMdd")) +
           QLatin1Char('-') + QString::number(sequence).rightJustified(4, QLatin1Char('0'));
}

}  // namespace dovrel
