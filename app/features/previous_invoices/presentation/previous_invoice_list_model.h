#pragma once

#include "features/previous_invoices/data/previous_invoices_query.h"
#include "shared/widgets/paged_rows_model.h"

#include <QAbstractListModel>

#include <functional>

namespace dovrel {

// The invoices for the record row delegate, a page at a time: the type badge, the number and
// customer, then branch, date and total, and "تفاصيل".
class PreviousInvoiceListModel final
    : public PagedRowsModel<QAbstractListModel, &PreviousInvoicesPage::sales,
                            &PreviousInvoicesPage::next> {
public:
    using Text = std::function<QString(const Sale&)>;
    using Money = std::function<QString(double)>;
    using TypeLabel = std::function<QString(SaleType)>;
    static constexpr int pageSize = 100;

    PreviousInvoiceListModel(Text customerName, Text branchName, TypeLabel typeLabel, Money money,
                             QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    Text customerName_;
    Text branchName_;
    TypeLabel typeLabel_;
    Money money_;
};

}  // namespace dovrel
