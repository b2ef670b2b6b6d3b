#pragma once

#include <QChar>
#include <QString>

namespace dovrel {

// Text that reads left to right (a date with its time, a number with letters) kept in its own
// order inside a right-to-left line.
inline QString ltrText(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }

}  // namespace dovrel
