#pragma once

#include "core/utils/date_time.h"

#include <QString>

#include <optional>

namespace dovrel {

// An income a user types in on the daily summary.
struct ManualIncomeEntry {
    QString id;
    TimePoint date{};
    QString branchId;
    QString category;
    double amount = 0;
    QString description;
    std::optional<QString> notes;

    friend bool operator==(const ManualIncomeEntry&, const ManualIncomeEntry&) = default;
};

}  // namespace dovrel
