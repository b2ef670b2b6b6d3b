#pragma once

#include "features/reports/domain/purchases_report.h"
#include "features/reports/domain/report_filters.h"

#include <optional>

namespace dovrel {

class SqliteDatabase;

// Recorded purchases that pass the filters (the customer filter is the supplier), newest first;
// the search looks at the number, the supplier's name and the lines' product names. Each runs
// in the caller's transaction.
PurchasesReportPage readPurchasesReportPage(SqliteDatabase& db, const ReportFiltersState& filters,
                                            const std::optional<ReportRowKey>& after, int limit);
PurchasesReportFigures readPurchasesReportFigures(SqliteDatabase& db,
                                                  const ReportFiltersState& filters);

}  // namespace dovrel
