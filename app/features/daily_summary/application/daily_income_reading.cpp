/*
 * Turns the filters and settings into a query, reads the period's figures and lines with it, and
 * adds the branch names. readDailyIncomeView returns the query beside the summary, so pages and
 * CSV rows can be read under the same conditions as the totals. The view and page readers catch a
 * failed read and log it, while the CSV batches let the exception through to their caller. Branch
 * names come from the branches provider, and are matched to the lines by id.
 */
#include "features/daily_summary/application/daily_income_reading.h"

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/money_rounding.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_lookup.h"
#include "features/daily_summary/daily_summary_log.h"
#include "features/settings/application/settings_providers.h"
#include "shared/models/sale_figures.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <memory>

namespace dovrel {

// The period, branch and source come from the filters; the settings decide whether POS sales,
// credit sales and expenses count.
DailyIncomeQuery dailyIncomeQuery(const DailyIncomeFiltersState& filters,
                                  const OperationalSettings& settings) {
    DailyIncomeQuery query;
    query.from = filters.from();
    query.to = filters.to();
    query.branchId = filters.branchId;
    query.sourceType = filters.sourceType;
    query.includePosSales = settings.includePosSalesInDailyIncome;
    query.includeCreditSales = settings.includeCreditSalesInDailyIncome;
    query.includeExpenses = settings.includeExpensesInDailySummary;
    return query;
}

DailyIncomeSummary summarizeDailyIncome(const DailyIncomeFigures& figures,
                                        const QList<Branch>& branches,
                                        const DailyIncomeFiltersState& filters) {
    DailyIncomeSummary summary;
    summary.periodLabel = dailyIncomePeriodLabel(filters.period);
    summary.totalIncome = figures.totalIncome;
    summary.totalExpense = figures.totalExpense;
    summary.netIncome = figures.totalIncome - figures.totalExpense;
    summary.salesTotal = figures.salesTotal;
    summary.discountTotal = figures.discountTotal;
    // The cost is a fixed share of the gross lines, not a sum of real costs. With 1000 gross, a
    // share of, say, 0.6 and a sales total of 950, the cost is 600 and the profit 350.
    summary.estimatedCost = figures.linesGross * estimatedCostShare;
    // The sales total already has its discounts taken off.
    summary.estimatedProfit = figures.salesTotal - summary.estimatedCost;
    summary.invoiceCount = figures.invoiceCount;
    // Lines follow the branch list, while the totals above come straight from the figures, so an
    // id missing from the list has no line of its own.
    for (const Branch& branch : branches) {
        if (filters.branchId && *filters.branchId != branch.id) continue;
        // A branch without figures gets default ones and so still has its line.
        const DailyIncomeBranchFigures of = figures.branches.value(branch.id);
        summary.branches.append({branch.name, of.income, of.expense, of.income - of.expense,
                                 of.salesCount});
    }
    // The stable sort keeps branches of equal net in list order: nets of 50, 80, 50 become 80,
    // first 50, second 50.
    std::stable_sort(summary.branches.begin(), summary.branches.end(),
                     [](const DailyIncomeBranchSummary& a, const DailyIncomeBranchSummary& b) {
                         return a.net > b.net;
                     });
    return summary;
}

DailyIncomeView readDailyIncomeView(ProviderContainer& container,
                                    const DailyIncomeFiltersState& filters) {
    DailyIncomeView view;
    view.query = dailyIncomeQuery(filters, container.read(operationalSettingsProvider).state());
    // Declared outside the try, so after a failed read the summary is still built, with its period
    // label and branch lines, from default figures.
    DailyIncomeFigures figures;
    try {
        figures = readDailyIncomeFigures(*container.read(localDatabaseProvider), view.query);
    } catch (const std::exception& e) {
        qCWarning(logDailySummary, "the daily figures could not be read: %s", e.what());
    }
    view.summary = summarizeDailyIncome(figures, container.read(branchesProvider).state(), filters);
    return view;
}

DailyIncomePage dailyIncomePage(ProviderContainer& container, const DailyIncomeQuery& query,
                                const std::optional<DailyIncomeCursor>& after, int limit) {
    DailyIncomePage page;
    try {
        page = readDailyIncomePage(*container.read(localDatabaseProvider), query, after, limit);
    } catch (const std::exception& e) {
        qCWarning(logDailySummary, "the daily lines could not be read: %s", e.what());
        return {};
    }
    // A later branch with the same id names it.
    QHash<QString, QString> names;
    for (const Branch& branch : container.read(branchesProvider).state()) {
        names.insert(branch.id, branch.name);
    }
    // Taken by reference, so the name is written into the page that is returned.
    for (DailyIncomeRecord& record : page.records) {
        record.branchName = names.value(record.branchId, unknownBranchName);
    }
    return page;
}

// The seven titles must stay in the order of the cells in dailyIncomeCsvRow.
QStringList dailyIncomeCsvHeaders() {
    return {QStringLiteral("التاريخ"), QStringLiteral("الفرع"), QStringLiteral("المصدر"),
            QStringLiteral("المرجع"),  QStringLiteral("البيان"), QStringLiteral("القيمة"),
            QStringLiteral("النوع")};
}

// The branch name must already be filled in, as no lookup is made here. The last cell tells income
// from expense.
QStringList dailyIncomeCsvRow(const DailyIncomeRecord& record, int decimalDigits) {
    return {formatFixed(record.date, QStringLiteral("yyyy/MM/dd HH:mm")),
            record.branchName,
            dailyIncomeSourceLabel(record.source),
            record.reference,
            record.title,
            MoneyRounding::text(record.amount, decimalDigits),
            record.isIncome ? QStringLiteral("وارد") : QStringLiteral("مصروف")};
}

ReportCsvExport::Batches dailyIncomeCsvBatches(ProviderContainer& container,
                                               const DailyIncomeQuery& query, int decimalDigits) {
    // The names are copied now because the returned function may run on a worker thread, where it
    // must not touch the container.
    QHash<QString, QString> names;
    for (const Branch& branch : container.read(branchesProvider).state()) {
        names.insert(branch.id, branch.name);
    }
    // The shared pointer lets copies of the returned function use one reader, which a unique_ptr
    // alone would not allow, and lets the const lambda create and reset it.
    auto lines = std::make_shared<std::unique_ptr<DailyIncomeLines>>();
    return [query, names, decimalDigits, lines](SqliteDatabase& db) {
        // The reader is made on the first call, when the connection is known; later calls go on
        // from where it stopped, so they must pass the same connection.
        if (!*lines) *lines = std::make_unique<DailyIncomeLines>(db, query);
        QList<QStringList> rows;
        // Batches hold up to 500 lines, and only an empty one marks the end: 1200 lines come as
        // 500, 500, 200 and then none.
        for (DailyIncomeRecord& record : (*lines)->next(500)) {
            record.branchName = names.value(record.branchId, unknownBranchName);
            rows.append(dailyIncomeCsvRow(record, decimalDigits));
        }
        // Done: the statement goes before the connection does.
        if (rows.isEmpty()) lines->reset();
        // Worked out before the return, because moving the rows out leaves nothing to test.
        const bool more = !rows.isEmpty();
        return CsvExportService::RowBatch{std::move(rows), more};
    };
}

}  // namespace dovrel
