#pragma once

#include <QString>

#include <functional>

namespace dovrel {

// The first number from `start` up whose id (prefix followed by the number) is not taken.
int nextFreeNumber(const QString& prefix, int start,
                   const std::function<bool(const QString&)>& isTaken);

}  // namespace dovrel
