#pragma once

#include "core/utils/date_time.h"

#include <QString>

namespace dovrel {

// A delivery order taken from the header: not a sale, an income line of the daily summary.
struct QuickDeliveryEntry {
    QString id;
    QString customerName;
    QString phone;
    QString address;
    QString driverName;
    double amount = 0;
    QString branchId;
    TimePoint createdAt{};

    friend bool operator==(const QuickDeliveryEntry&, const QuickDeliveryEntry&) = default;
};

}  // namespace dovrel
