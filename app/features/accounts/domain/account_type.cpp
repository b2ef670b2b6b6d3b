/*
 * Maps account types to the names they are stored under, to the Arabic labels, and from a name
 * back to the type. A new type needs a case in both switches and a place in allAccountTypes, or
 * its name cannot be read back.
 */
#include "features/accounts/domain/account_type.h"

namespace dovrel {

// Changing a name here leaves accounts stored under the old one without a match in
// accountTypeFromName.
QString accountTypeName(AccountType type) {
    switch (type) {
        case AccountType::assets: return QStringLiteral("assets");
        case AccountType::liabilities: return QStringLiteral("liabilities");
        case AccountType::equity: return QStringLiteral("equity");
        case AccountType::revenue: return QStringLiteral("revenue");
        case AccountType::expenses: return QStringLiteral("expenses");
    }
    // Reached only by a value outside the enum.
    return QStringLiteral("assets");
}

QString accountTypeLabel(AccountType type) {
    switch (type) {
        case AccountType::assets: return QStringLiteral("الصندوق");
        case AccountType::liabilities: return QStringLiteral("الالتزامات");
        case AccountType::equity: return QStringLiteral("الأرباح");
        case AccountType::revenue: return QStringLiteral("الوارد");
        case AccountType::expenses: return QStringLiteral("المصاريف");
    }
    return QString();
}

// The match is exact, letter case included: "Assets" gives none. Labels are not accepted.
std::optional<AccountType> accountTypeFromName(const QString& name) {
    for (AccountType type : allAccountTypes) {
        if (accountTypeName(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace dovrel
