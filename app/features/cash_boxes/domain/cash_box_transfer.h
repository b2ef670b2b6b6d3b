#pragma once

#include "core/utils/date_time.h"

#include <QString>

#include <optional>

namespace dovrel {

// Money moved from one cash box to another.
struct CashBoxTransfer {
    QString id;
    QString transferNumber;
    QString fromCashBoxId;
    QString toCashBoxId;
    double amount = 0;
    QString branchId;
    TimePoint createdAt{};
    QString createdBy;
    std::optional<QString> note;

    friend bool operator==(const CashBoxTransfer&, const CashBoxTransfer&) = default;
};

}  // namespace dovrel
