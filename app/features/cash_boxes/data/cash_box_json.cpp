/*
 * Converts a cash box to its stored JSON map and back. Both directions must use the same keys, and
 * since ordered_json keeps insertion order, the order of the assignments is the order in the
 * stored document.
 */
#include "features/cash_boxes/data/cash_box_json.h"

#include "core/utils/lenient_json.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {
// An absent text is written as null, so the key is present in every map.
Json optionalText(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json(nullptr);
}
}  // namespace

Json cashBoxToJson(const CashBox& b) {
    Json map = Json::object();
    map["id"] = b.id.toStdString();
    map["name"] = b.name.toStdString();
    // The type is stored by name, so reordering the enum does not change the meaning of stored
    // boxes.
    map["type"] = cashBoxTypeName(b.type).toStdString();
    map["branch_id"] = optionalText(b.branchId);
    map["account_id"] = b.accountId.toStdString();
    map["opening_balance"] = b.openingBalance;
    map["current_balance"] = b.currentBalance;
    map["is_active"] = b.isActive;
    map["notes"] = optionalText(b.notes);
    map["is_primary"] = b.isPrimary;
    return map;
}

std::optional<CashBox> cashBoxFromJson(const Json& map) {
    if (!map.is_object()) return std::nullopt;
    CashBox b;
    b.id = LenientJson::text(map, "id").value_or(QString());
    b.name = LenientJson::text(map, "name").value_or(QString());
    // Both a missing type and an unknown name end as branch.
    b.type = cashBoxTypeFromName(LenientJson::text(map, "type").value_or(QString()))
                 .value_or(CashBoxType::branch);
    b.branchId = LenientJson::text(map, "branch_id");
    b.accountId = LenientJson::text(map, "account_id").value_or(QString());
    b.openingBalance = LenientJson::real(map, "opening_balance");
    b.currentBalance = LenientJson::real(map, "current_balance");
    b.isActive = LenientJson::flag(map, "is_active", true);
    b.notes = LenientJson::text(map, "notes");
    b.isPrimary = LenientJson::flag(map, "is_primary", false);
    return b;
}

}  // namespace dovrel
