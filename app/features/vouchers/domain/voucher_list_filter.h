#pragma once

#include "shared/models/voucher_type.h"

#include <QDate>
#include <QString>

#include <optional>

namespace dovrel {

// What the vouchers list shows: a field left empty lets every voucher through. The search is
// matched, without regard to case, against the number, the description and the party name;
// the days are whole days (the last one up to the start of the next).
struct VoucherListFilter {
    QString search{};
    std::optional<VoucherType> type{};
    std::optional<QString> branchId{};
    std::optional<QDate> from{};
    std::optional<QDate> to{};

    friend bool operator==(const VoucherListFilter&, const VoucherListFilter&) = default;
};

}  // namespace dovrel
