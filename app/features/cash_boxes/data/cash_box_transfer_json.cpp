/*
 * Converts a cash box transfer to an ordered JSON object and back. Writing emits the full set of
 * keys, while reading fills gaps with defaults, so a round trip of a sparse map yields a fuller
 * one. Text, number and time parsing is left to the shared helpers.
 */
#include "features/cash_boxes/data/cash_box_transfer_json.h"

#include "core/utils/lenient_json.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

Json cashBoxTransferToJson(const CashBoxTransfer& t) {
    Json map = Json::object();
    map["id"] = t.id.toStdString();
    map["transfer_number"] = t.transferNumber.toStdString();
    map["from_cash_box_id"] = t.fromCashBoxId.toStdString();
    map["to_cash_box_id"] = t.toCashBoxId.toStdString();
    map["amount"] = t.amount;
    map["branch_id"] = t.branchId.toStdString();
    map["created_at"] = toIsoLocal(t.createdAt).toStdString();
    map["created_by"] = t.createdBy.toStdString();
    // Both arms are wrapped in Json to give the conditional one type. An absent note becomes null
    // and its key stays.
    map["note"] = t.note ? Json(t.note->toStdString()) : Json(nullptr);
    return map;
}

std::optional<CashBoxTransfer> cashBoxTransferFromJson(const Json& map, TimePoint readTime) {
    if (!map.is_object()) return std::nullopt;
    const auto textOf = [&](const char* key) {
        return LenientJson::text(map, key).value_or(QString());
    };
    CashBoxTransfer t;
    t.id = textOf("id");
    t.transferNumber = textOf("transfer_number");
    t.fromCashBoxId = textOf("from_cash_box_id");
    t.toCashBoxId = textOf("to_cash_box_id");
    t.amount = LenientJson::real(map, "amount");
    t.branchId = LenientJson::text(map, "branch_id").value_or(QStringLiteral("branch-main"));
    const auto createdAt = LenientJson::text(map, "created_at");
    // A missing created_at and one that parseIso rejects both end as an empty optional, so one
    // value_or covers both.
    t.createdAt = (createdAt ? parseIso(*createdAt) : std::nullopt).value_or(readTime);
    t.createdBy = LenientJson::text(map, "created_by").value_or(QStringLiteral("system"));
    t.note = LenientJson::text(map, "note");
    return t;
}

}  // namespace dovrel
