#pragma once

#include "features/reports/domain/purchases_report.h"
#include "features/reports/presentation/report_table_model.h"

namespace dovrel {

// The purchases report's table, a page of purchases at a time, newest first.
class PurchasesReportTableModel final
    : public ReportTableModel<&PurchasesReportPage::rows, &PurchasesReportPage::next> {
public:
    enum Column { SupplierColumn = 1, BranchColumn = 2, QuantityColumn = 4 };

    explicit PurchasesReportTableModel(Money money, QObject* parent = nullptr);
};

}  // namespace dovrel
