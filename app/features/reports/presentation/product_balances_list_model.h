#pragma once

#include "features/reports/domain/product_balances_report.h"
#include "shared/widgets/paged_record_model.h"

#include <cstdint>
#include <functional>

namespace dovrel {

// Product balances as cards of the record row delegate, a page at a time, lowest stock first:
// status badge, name, category, branch and barcode, then stock, cost value and movements.
class ProductBalancesListModel final : public PagedRecordModel<ProductBalanceRow, std::int64_t> {
public:
    using Money = std::function<QString(double)>;

    ProductBalancesListModel(Money money, QObject* parent = nullptr);

    void setBranchName(const QString& name) { branchName_ = name; }

protected:
    QVariant recordData(const ProductBalanceRow& row, int role) const override;

private:
    Money money_;
    QString branchName_;
};

}  // namespace dovrel
