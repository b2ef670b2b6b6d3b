#pragma once

#include "features/reports/presentation/period_report_screen.h"

namespace dovrel {

class PurchasesReportTableModel;

// The recorded purchases of the chosen days, branch and supplier, with their sums, a page of
// rows at a time; the filters stay while the store is open.
class PurchasesReportScreen final : public PeriodReportScreen {
public:
    explicit PurchasesReportScreen(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void setBranchNames(const QHash<QString, QString>& names) override;
    void showReport(const ReportFiltersState& filters) override;
    Export exportOf(const ReportFiltersState& filters, const QHash<QString, QString>& branchNames,
                    int decimals) const override;

private:
    PurchasesReportScreen(ProviderContainer& container, PurchasesReportTableModel* model,
                          QWidget* parent);

    PurchasesReportTableModel* model_;
};

}  // namespace dovrel
