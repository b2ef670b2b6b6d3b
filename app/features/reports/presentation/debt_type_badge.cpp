/*
 * Picks the badge by a substring search that ignores case: "LocalSupplier" gives the first, an
 * empty name the second.
 */
#include "features/reports/presentation/debt_type_badge.h"

namespace dovrel {

AppBadgeSpec debtTypeBadge(const QString& typeName) {
    return typeName.toLower().contains(QStringLiteral("supplier"))
               ? AppBadgeSpec{QStringLiteral("مورد"), AppBadgeTone::Success}
               : AppBadgeSpec{QStringLiteral("عميل"), AppBadgeTone::Accent};
}

}  // namespace dovrel
