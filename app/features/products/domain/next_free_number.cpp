#include "features/products/domain/next_free_number.h"

namespace dovrel {

int nextFreeNumber(const QString& prefix, int start, const QSet<QString>& takenIds) {
    int n = start;
    while (takenIds.contains(prefix + QString::number(n))) ++n;
    return n;
}

}  // namespace dovrel
