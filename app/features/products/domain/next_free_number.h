#pragma once

#include <QSet>
#include <QString>

namespace dovrel {

// The first number from `start` up whose id (prefix followed by the number) is not taken, so a
// made id never names a product that already exists.
int nextFreeNumber(const QString& prefix, int start, const QSet<QString>& takenIds);

}  // namespace dovrel
