#pragma once

#include "shared/models/voucher.h"
#include "shared/widgets/paged_record_model.h"

#include <cstdint>
#include <functional>

namespace dovrel {

// The vouchers list's rows for the record row delegate: type badge, number, description and
// party, then branch, date and amount, and the details button.
class VoucherListModel final : public PagedRecordModel<Voucher, std::int64_t> {
public:
    using BranchName = std::function<QString(const QString& branchId)>;
    using Money = std::function<QString(double)>;

    VoucherListModel(BranchName branchName, Money money, QObject* parent = nullptr);

protected:
    QVariant recordData(const Voucher& voucher, int role) const override;

private:
    BranchName branchName_;
    Money money_;
};

}  // namespace dovrel
