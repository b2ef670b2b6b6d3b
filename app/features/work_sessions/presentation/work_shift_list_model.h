#pragma once

#include "features/work_sessions/domain/work_shift.h"
#include "shared/widgets/paged_record_model.h"

#include <cstdint>
#include <functional>

namespace dovrel {

// The shift cards for the record row delegate: the status badge, the number, user and branch,
// then opening time, closing time ("---" while open) and sales, and "إنهاء" on an open shift.
class WorkShiftListModel final : public PagedRecordModel<WorkShift, std::int64_t> {
public:
    using BranchName = std::function<QString(const QString& branchId)>;
    using Money = std::function<QString(double)>;

    WorkShiftListModel(BranchName branchName, Money money, QObject* parent = nullptr);

protected:
    QVariant recordData(const WorkShift& shift, int role) const override;

private:
    BranchName branchName_;
    Money money_;
};

}  // namespace dovrel
