#pragma once

#include "features/reports/domain/customer_debts_report.h"
#include "features/reports/domain/report_filters.h"

#include <QList>
#include <QStringList>

namespace dovrel {

class SqliteDatabase;

// Every customer of type customer that passes the customer and branch filters, with the sums
// of its matching recorded sales and debt payments, in one grouped query. `now` decides which
// due dates are past; `searchedBranchIds` are the branches whose names hold the search, and a
// customer who bought in one of them within the period and branch is marked. Runs in the
// caller's transaction.
QList<CustomerDebtSums> readCustomerDebtSums(SqliteDatabase& db, const ReportFiltersState& filters,
                                             TimePoint now,
                                             const QStringList& searchedBranchIds = {});

}  // namespace dovrel
