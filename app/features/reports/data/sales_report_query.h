#pragma once

#include "features/reports/domain/report_filters.h"
#include "features/reports/domain/sales_report.h"

#include <optional>

namespace dovrel {

class SqliteDatabase;

// Recorded sales (held drafts never) that pass the filters, newest first, read through the
// indexes on creation time, branch and customer. Each runs in the caller's transaction.
SalesReportPage readSalesReportPage(SqliteDatabase& db, const ReportFiltersState& filters,
                                    const std::optional<ReportRowKey>& after, int limit);
SalesReportFigures readSalesReportFigures(SqliteDatabase& db, const ReportFiltersState& filters);
// A customer's recorded sales of every date, newest first.
QList<SalesReportRow> readCustomerSales(SqliteDatabase& db, const QString& customerId);

}  // namespace dovrel
