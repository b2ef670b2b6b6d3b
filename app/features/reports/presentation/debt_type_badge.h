#pragma once

#include "core/widgets/app_badge_tone.h"

namespace dovrel {

// The badge of a debt row, by the customer's type name: "مورد" in green for a supplier,
// "عميل" in orange for anyone else.
AppBadgeSpec debtTypeBadge(const QString& typeName);

}  // namespace dovrel
