#pragma once

#include "core/utils/date_time.h"

#include <QString>

#include <optional>

namespace dovrel {

// Money a customer paid against their open balance. Never changed once recorded.
struct CustomerDebtPayment {
    QString id;  // "debt-pay-" and the microseconds since the epoch at recording
    QString customerId;
    QString customerName;  // as it was when paid
    double amount = 0;
    TimePoint paidAt{};
    QString branchId;
    std::optional<QString> note;

    friend bool operator==(const CustomerDebtPayment&, const CustomerDebtPayment&) = default;
};

}  // namespace dovrel
