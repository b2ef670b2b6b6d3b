#pragma once

#include "features/reports/domain/sales_report.h"
#include "features/reports/presentation/report_table_model.h"

namespace dovrel {

// The sales report's table, a page of sales at a time, newest first.
class SalesReportTableModel final
    : public ReportTableModel<&SalesReportPage::rows, &SalesReportPage::next> {
public:
    enum Column { CustomerColumn = 1, BranchColumn = 2, PaidColumn = 6 };

    explicit SalesReportTableModel(Money money, QObject* parent = nullptr);

    // The label shown for a sale type's stored name ("cash" -> "نقدي").
    void setTypeLabel(std::function<QString(const QString&)> label) { typeLabel_ = std::move(label); }

private:
    std::function<QString(const QString&)> typeLabel_ = [](const QString& name) { return name; };
};

}  // namespace dovrel
