/*
 * Maps a line's direction to its badge, pairing each label with a tone: Success or Danger.
 */
#include "features/daily_summary/presentation/income_type_badge.h"

namespace dovrel {

AppBadgeSpec incomeTypeBadge(bool isIncome) {
    return isIncome ? AppBadgeSpec{QStringLiteral("وارد"), AppBadgeTone::Success}
                    : AppBadgeSpec{QStringLiteral("مصروف"), AppBadgeTone::Danger};
}

}  // namespace dovrel
