#pragma once

#include "core/utils/date_time.h"

#include <QString>

namespace dovrel {

// One line of an account statement with the balance after it.
struct StatementRow {
    TimePoint date{};
    QString reference;  // the entry's number
    QString description;
    double debit = 0;
    double credit = 0;
    double runningBalance = 0;

    friend bool operator==(const StatementRow&, const StatementRow&) = default;
};

}  // namespace dovrel
