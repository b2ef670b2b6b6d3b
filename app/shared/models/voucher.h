#pragma once

#include "core/utils/date_time.h"
#include "shared/models/voucher_line.h"
#include "shared/models/voucher_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// A saved voucher. Never edited or deleted.
struct Voucher {
    QString id;      // "voucher-" + sequence
    QString number;  // RCP/PAY/JRV-yyyyMMdd-sequence; one sequence across the types
    VoucherType type = VoucherType::receipt;
    TimePoint date{};
    QString branchId;
    QString description;  // as typed
    QList<VoucherLine> lines;
    double totalAmount = 0;  // sum of the debit lines
    std::optional<QString> partyName{};
    std::optional<QString> notes{};

    friend bool operator==(const Voucher&, const Voucher&) = default;
};

}  // namespace dovrel
