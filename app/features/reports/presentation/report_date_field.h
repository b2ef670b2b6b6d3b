#pragma once

#include "shared/widgets/day_filter_button.h"

namespace dovrel {

// A report's date: the label with a calendar icon and the day as "yyyy/MM/dd" ("غير محدد"
// without one); a click opens the shared date picker at that day (today without one) between
// 2024/01/01 and 2035/01/01. A dismissed picker changes nothing.
using ReportDateField = DayFilterButton;

}  // namespace dovrel
