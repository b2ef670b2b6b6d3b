#pragma once

#include "core/utils/date_time.h"
#include "features/accounts/domain/account.h"

#include <QString>

#include <optional>

namespace dovrel {

// What the account dialog holds while it is open.
struct AccountForm {
    QString code;
    QString name;
    QString openingBalance;  // as typed
    AccountType type = AccountType::assets;
    std::optional<QString> parentId{};
    std::optional<QString> branchId{};
    bool isActive = true;

    friend bool operator==(const AccountForm&, const AccountForm&) = default;
};

// The dialog's start: the edited account's values (its opening balance at the currency's
// decimals, so that an untouched save keeps it), or for a new account the given parent, the
// suggested code, type assets and active. A new child does not take its parent's type.
AccountForm accountFormFor(const std::optional<Account>& edited,
                           const std::optional<QString>& parentId, const QString& suggestedCode,
                           int decimals);

// The account the save stores: none while the trimmed name is empty. A new account's id is
// "acc-" and the time in microseconds; an opening text that is not a finite number gives 0.
std::optional<Account> accountFromForm(const AccountForm& form,
                                       const std::optional<Account>& edited, TimePoint now);

}  // namespace dovrel
