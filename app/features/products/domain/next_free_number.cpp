#include "features/products/domain/next_free_number.h"

namespace dovrel {

// Probes upward one number at a time, so it returns only once isTaken says no.
int nextFreeNumber(const QString& prefix, int start,
                   const std::function<bool(const QString&)>& isTaken) {
    int n = start;
    while (isTaken(prefix + QString::number(n))) ++n;
    return n;
}

}  // namespace dovrel
