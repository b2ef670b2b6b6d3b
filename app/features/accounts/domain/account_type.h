#pragma once

#include <QString>

#include <array>
#include <optional>

namespace dovrel {

// Stored by name; the order is the order the type pickers offer them in.
enum class AccountType { assets, liabilities, equity, revenue, expenses };

inline constexpr std::array<AccountType, 5> allAccountTypes{
    AccountType::assets, AccountType::liabilities, AccountType::equity, AccountType::revenue,
    AccountType::expenses};

QString accountTypeName(AccountType type);
QString accountTypeLabel(AccountType type);
std::optional<AccountType> accountTypeFromName(const QString& name);

}  // namespace dovrel
