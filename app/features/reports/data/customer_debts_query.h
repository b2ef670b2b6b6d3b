#pragma once

#include "features/reports/domain/customer_debts_report.h"
#include "features/reports/domain/report_filters.h"

#include <QList>

namespace dovrel {

class SqliteDatabase;

// Every customer of type customer that passes the customer and branch filters, with the sums
// of its matching recorded sales and debt payments, in one grouped query. `now` decides which
// due dates are past. Runs in the caller's transaction.
QList<CustomerDebtSums> readCustomerDebtSums(SqliteDatabase& db, const ReportFiltersState& filters,
                                             TimePoint now);

}  // namespace dovrel
