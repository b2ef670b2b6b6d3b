#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/customers/application/customer_list_controller.h"

#include <QWidget>

class QTableView;

namespace dovrel {

class ReportSummaryCard;
class PeriodReportFrame;
class ProviderContainer;
class SalesReportTableModel;
class SnackBar;

// The recorded sales of the chosen days, branch and customer, with their sums, a page of rows at
// a time; the filters stay while the store is open.
class SalesReportScreen final : public QWidget {
public:
    explicit SalesReportScreen(ProviderContainer& container, QWidget* parent = nullptr);

    QTableView* table() const;
    ReportSummaryCard* card(int index) const;
    SnackBar* snackBar() const;
    void exportCsv();

private:
    void fillChoices();
    void showReport();

    ProviderContainer& container_;
    SalesReportTableModel* model_;
    PeriodReportFrame* frame_;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<CustomerListController> customers_;
};

}  // namespace dovrel
