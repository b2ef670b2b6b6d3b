/*
 * Gives the journal queries their day limits as ISO local-time text.
 */
#include "features/accounts/data/journal_day_bounds.h"

#include "core/utils/date_time.h"

namespace dovrel {

QString dayStartText(const QDate& day) {
    return toIsoLocal(localTime(day.year(), day.month(), day.day()));
}

}  // namespace dovrel
