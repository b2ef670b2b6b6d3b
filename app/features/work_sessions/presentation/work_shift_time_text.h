#pragma once

#include "core/utils/date_time.h"

#include <QString>

namespace dovrel {

// A shift's opening or closing time as the list and the details show it: read right to left as
// a whole, the day, a bar, then the time with its Arabic day period.
QString workShiftTimeText(TimePoint time);

}  // namespace dovrel
