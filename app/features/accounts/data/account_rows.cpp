/*
 * Maps an account to its table row and back. The JSON in data holds the full account, while code,
 * type, parent and branch are also written as columns; reading takes the id column and data alone,
 * so a change made just to the other columns would not show in the account.
 */
#include "features/accounts/data/account_rows.h"

#include "core/database/sql_value.h"
#include "core/database/stored_json_fields.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

DbRow accountRow(const Account& a, int position) {
    Json data = Json::object();
    data["id"] = toJsonText(a.id);
    data["code"] = toJsonText(a.code);
    data["name"] = toJsonText(a.name);
    data["type"] = toJsonText(accountTypeName(a.type));
    data["parent_id"] = toJsonOptionalText(a.parentId);
    data["branch_id"] = toJsonOptionalText(a.branchId);
    data["opening_balance"] = a.openingBalance;
    data["is_active"] = a.isActive;
    data["description"] = toJsonOptionalText(a.description);
    // The position is a column and not part of data, so accountFromRow() does not give it back.
    return DbRow{
        {QStringLiteral("id"), a.id},
        {QStringLiteral("code"), a.code},
        {QStringLiteral("type"), accountTypeName(a.type)},
        {QStringLiteral("parent_id"), sqlOptionalText(a.parentId)},
        {QStringLiteral("branch_id"), sqlOptionalText(a.branchId)},
        {QStringLiteral("position"), static_cast<std::int64_t>(position)},
        {QStringLiteral("data"), QString::fromStdString(data.dump())},
    };
}

Account accountFromRow(const DbRow& row) {
    const Json data = parseStoredObject(row.requiredText(QStringLiteral("data")));
    Account a;
    a.id = row.requiredText(QStringLiteral("id"));
    a.code = readTextOr(data, "code", QString());
    a.name = readRequiredText(data, "name");
    // A type name that is not recognised reads as assets instead of failing the row.
    a.type = accountTypeFromName(readTextOr(data, "type", QString())).value_or(AccountType::assets);
    a.parentId = readOptionalText(data, "parent_id");
    a.branchId = readOptionalText(data, "branch_id");
    a.openingBalance = readAmountOr(data, "opening_balance", 0);
    a.isActive = readFlagOr(data, "is_active", true);
    a.description = readOptionalText(data, "description");
    return a;
}

}  // namespace dovrel
