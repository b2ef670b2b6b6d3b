#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace dovrel {

// The filter of the account statement; none means no limit.
struct AccountStatementFiltersState {
    std::optional<QDate> startDate{};
    std::optional<QDate> endDate{};
    std::optional<QString> branchId{};

    friend bool operator==(const AccountStatementFiltersState&,
                           const AccountStatementFiltersState&) = default;
};

}  // namespace dovrel
