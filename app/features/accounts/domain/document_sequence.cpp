/*
 * Takes the whole number after the last dash: "X-2-0015" gives 15, "X-" and "15" give 0.
 */
#include "features/accounts/domain/document_sequence.h"

namespace dovrel {

int documentSequence(const QString& numberOrId) {
    const qsizetype dash = numberOrId.lastIndexOf(QLatin1Char('-'));
    if (dash < 0) return 0;
    bool ok = false;
    const int sequence = numberOrId.mid(dash + 1).toInt(&ok);
    return ok && sequence > 0 ? sequence : 0;
}

}  // namespace dovrel
