/*
 * Maps each shortage status to a stored name and to a separate Arabic label, and reads stored
 * names back. Labels can be reworded freely, but a changed name no longer matches values saved
 * under the old one.
 */
#include "features/shortages/domain/shortage_status.h"

namespace dovrel {

QString shortageStatusName(ShortageStatus status) {
    switch (status) {
        case ShortageStatus::fresh: return QStringLiteral("fresh");
        case ShortageStatus::preparing: return QStringLiteral("preparing");
        case ShortageStatus::completed: return QStringLiteral("completed");
        case ShortageStatus::cancelled: return QStringLiteral("cancelled");
    }
    // Reached only by a value outside the enum.
    return QStringLiteral("fresh");
}

std::optional<ShortageStatus> shortageStatusFromName(const QString& name) {
    for (ShortageStatus status : allShortageStatuses) {
        // Searching through shortageStatusName keeps both directions in step. The match is exact,
        // so "Fresh" gives none.
        if (shortageStatusName(status) == name) return status;
    }
    return std::nullopt;
}

QString shortageStatusLabel(ShortageStatus status) {
    switch (status) {
        case ShortageStatus::fresh: return QStringLiteral("جديد");
        case ShortageStatus::preparing: return QStringLiteral("قيد التجهيز");
        case ShortageStatus::completed: return QStringLiteral("تم التجهيز");
        case ShortageStatus::cancelled: return QStringLiteral("ملغي");
    }
    return {};
}

}  // namespace dovrel
