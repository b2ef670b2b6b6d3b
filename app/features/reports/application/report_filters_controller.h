#pragma once

#include "core/state/value_controller.h"
#include "features/reports/domain/report_filters.h"

namespace dovrel {

// One report's filters; a screen replaces the whole state when the user edits one.
using ReportFiltersController = ValueController<ReportFiltersState>;

}  // namespace dovrel
