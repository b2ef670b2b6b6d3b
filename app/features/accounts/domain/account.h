#pragma once

#include "features/accounts/domain/account_type.h"

#include <QString>

#include <optional>

namespace dovrel {

// One account of the chart. Nothing ties a parent to its children's balances.
struct Account {
    QString id;
    QString code;  // as typed; need not be unique
    QString name;
    AccountType type = AccountType::assets;
    std::optional<QString> parentId{};
    std::optional<QString> branchId{};  // none: every branch
    double openingBalance = 0;
    // Inactive accounts keep their balance; only the pickers leave them out.
    bool isActive = true;
    std::optional<QString> description{};

    friend bool operator==(const Account&, const Account&) = default;
};

}  // namespace dovrel
