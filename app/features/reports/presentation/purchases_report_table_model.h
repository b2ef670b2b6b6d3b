#pragma once

#include "features/reports/domain/purchases_report.h"
#include "shared/widgets/paged_rows_model.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>

namespace dovrel {

// The purchases report's table, a page of purchases at a time, newest first.
class PurchasesReportTableModel final
    : public PagedRowsModel<QAbstractTableModel, &PurchasesReportPage::rows,
                            &PurchasesReportPage::next> {
public:
    using Money = std::function<QString(double)>;
    enum Column { SupplierColumn = 1, BranchColumn = 2, QuantityColumn = 4 };

    PurchasesReportTableModel(Money money, QObject* parent = nullptr);

    void setBranchNames(QHash<QString, QString> names) { branchNames_ = std::move(names); }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    Money money_;
    QHash<QString, QString> branchNames_;
};

}  // namespace dovrel
