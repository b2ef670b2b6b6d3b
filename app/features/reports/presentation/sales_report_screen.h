#pragma once

#include "features/reports/presentation/period_report_screen.h"

namespace dovrel {

class SalesReportTableModel;

// The recorded sales of the chosen days, branch and customer, with their sums, a page of rows at
// a time; the filters stay while the store is open.
class SalesReportScreen final : public PeriodReportScreen {
public:
    explicit SalesReportScreen(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void setBranchNames(const QHash<QString, QString>& names) override;
    void showReport(const ReportFiltersState& filters) override;
    Export exportOf(const ReportFiltersState& filters, const QHash<QString, QString>& branchNames,
                    int decimals) const override;

private:
    SalesReportScreen(ProviderContainer& container, SalesReportTableModel* model, QWidget* parent);

    SalesReportTableModel* model_;
};

}  // namespace dovrel
