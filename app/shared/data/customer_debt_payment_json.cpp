/*
 * Converts a debt payment to its JSON map and back under the same seven keys. Writing keeps every
 * field, while reading fills gaps with defaults and rejects only an element that is not an object.
 */
#include "shared/data/customer_debt_payment_json.h"

#include "core/utils/lenient_json.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

Json customerDebtPaymentToJson(const CustomerDebtPayment& p) {
    Json map = Json::object();
    map["id"] = p.id.toStdString();
    map["customer_id"] = p.customerId.toStdString();
    map["customer_name"] = p.customerName.toStdString();
    map["amount"] = p.amount;
    map["paid_at"] = toIsoLocal(p.paidAt).toStdString();
    map["branch_id"] = p.branchId.toStdString();
    // Both branches are Json so that the conditional has one type; the key is written even without
    // a note.
    map["note"] = p.note ? Json(p.note->toStdString()) : Json(nullptr);
    return map;
}

std::optional<CustomerDebtPayment> customerDebtPaymentFromJson(const Json& map,
                                                               TimePoint readTime) {
    if (!map.is_object()) return std::nullopt;
    CustomerDebtPayment p;
    p.id = LenientJson::text(map, "id").value_or(QString());
    p.customerId = LenientJson::text(map, "customer_id").value_or(QString());
    p.customerName = LenientJson::text(map, "customer_name").value_or(QString());
    p.amount = LenientJson::real(map, "amount");
    const auto paidAt = LenientJson::text(map, "paid_at");
    // A missing text and one that parseIso rejects both end as none here, so both take readTime.
    p.paidAt = (paidAt ? parseIso(*paidAt) : std::nullopt).value_or(readTime);
    p.branchId = LenientJson::text(map, "branch_id").value_or(QStringLiteral("branch-main"));
    // Left optional, unlike the ids, so a missing note does not become empty text.
    p.note = LenientJson::text(map, "note");
    return p;
}

}  // namespace dovrel
