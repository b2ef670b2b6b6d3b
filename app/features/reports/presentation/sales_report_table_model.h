#pragma once

#include "features/reports/domain/sales_report.h"
#include "shared/widgets/paged_rows_model.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>

namespace dovrel {

// The sales report's table, a page of sales at a time, newest first.
class SalesReportTableModel final
    : public PagedRowsModel<QAbstractTableModel, &SalesReportPage::rows, &SalesReportPage::next> {
public:
    using Money = std::function<QString(double)>;
    enum Column { CustomerColumn = 1, BranchColumn = 2, PaidColumn = 6 };

    SalesReportTableModel(Money money, QObject* parent = nullptr);

    void setBranchNames(QHash<QString, QString> names) { branchNames_ = std::move(names); }
    // The label shown for a sale type's stored name ("cash" -> "نقدي").
    void setTypeLabel(std::function<QString(const QString&)> label) { typeLabel_ = std::move(label); }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    Money money_;
    QHash<QString, QString> branchNames_;
    std::function<QString(const QString&)> typeLabel_ = [](const QString& name) { return name; };
};

}  // namespace dovrel
