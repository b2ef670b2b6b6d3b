#pragma once

#include <QString>

namespace dovrel {

// Scanners on Arabic keyboards type Arabic-Indic or Persian digits; codes are stored in ASCII.
QString asciiDigits(const QString& text);
// Four or more ASCII digits and nothing else, after trimming.
bool looksLikeBarcode(const QString& text);

}  // namespace dovrel
