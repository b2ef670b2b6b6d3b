#pragma once

#include <QString>

namespace dovrel {

enum class SyncOperationType { sale };

inline QString syncOperationTypeDbValue(SyncOperationType) { return QStringLiteral("sale"); }
// Any text reads as sale, the only operation there is.
inline SyncOperationType syncOperationTypeFromDbValue(const QString&) {
    return SyncOperationType::sale;
}

}  // namespace dovrel
