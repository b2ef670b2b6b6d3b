#pragma once

#include "core/services/report_csv_export.h"
#include "features/branches/domain/branch.h"
#include "features/daily_summary/data/daily_income_query.h"
#include "features/daily_summary/domain/daily_income_filters_state.h"
#include "features/daily_summary/domain/daily_income_summary.h"
#include "features/settings/domain/operational_settings.h"

#include <QList>
#include <QStringList>

namespace dovrel {

class ProviderContainer;

// What the summary screen shows: the query its lines are read with and the period's figures.
struct DailyIncomeView {
    DailyIncomeQuery query;
    DailyIncomeSummary summary;

    friend bool operator==(const DailyIncomeView&, const DailyIncomeView&) = default;
};

DailyIncomeQuery dailyIncomeQuery(const DailyIncomeFiltersState& filters,
                                  const OperationalSettings& settings);

// The figures put together with the branch list: one line per branch the filter lets
// through, highest net first; estimated profit is the sales total less the estimated cost.
DailyIncomeSummary summarizeDailyIncome(const DailyIncomeFigures& figures,
                                        const QList<Branch>& branches,
                                        const DailyIncomeFiltersState& filters);

// The summary from the store; zero figures when it cannot be read (logged).
DailyIncomeView readDailyIncomeView(ProviderContainer& container,
                                    const DailyIncomeFiltersState& filters);

// A page of lines with their branch names ("فرع غير معروف" for an id no branch has); an
// empty page when the store cannot be read (logged).
DailyIncomePage dailyIncomePage(ProviderContainer& container, const DailyIncomeQuery& query,
                                const std::optional<DailyIncomeCursor>& after, int limit);

// The CSV file of the lines: header and one row per line, the amount at the currency's digits.
QStringList dailyIncomeCsvHeaders();
QStringList dailyIncomeCsvRow(const DailyIncomeRecord& record, int decimalDigits);

// The CSV rows of every line of the query, a batch at a time through the connection given
// (an export's worker thread), the query read once. The branch names are those of this moment;
// a line or a store that cannot be read throws, so the file is never cut short.
ReportCsvExport::Batches dailyIncomeCsvBatches(ProviderContainer& container,
                                               const DailyIncomeQuery& query, int decimalDigits);

}  // namespace dovrel
