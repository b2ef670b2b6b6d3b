/*
 * Words an entry's origin from its isManualItem flag alone, ignoring productId.
 */
#include "features/shortages/domain/shortage_entry.h"

namespace dovrel {

QString shortageSourceLabel(const ShortageEntry& entry) {
    return entry.isManualItem ? QStringLiteral("مادة يدوية") : QStringLiteral("منتج موجود");
}

}  // namespace dovrel
