#pragma once

#include "core/widgets/app_badge_tone.h"

namespace dovrel {

// The badge of a summary line: "وارد" in green for income, "مصروف" in red for an expense.
AppBadgeSpec incomeTypeBadge(bool isIncome);

}  // namespace dovrel
