/*
 * Turns a delivery into the JSON object kept with its row and back. Both directions must use the
 * same key names, since a key renamed on one side reads as missing on the other. Reading is
 * tolerant: a bad field falls back on its own and the other fields keep their values.
 */
#include "features/quick_actions/data/quick_delivery_json.h"

#include "core/database/stored_json_fields.h"

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

QString textOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    // Other kinds give their JSON text, so a phone stored as the number 770 reads as "770".
    return QString::fromStdString(it->dump());
}

}  // namespace

Json quickDeliveryToJson(const QuickDeliveryEntry& entry) {
    Json out = Json::object();
    out["id"] = toJsonText(entry.id);
    out["customer_name"] = toJsonText(entry.customerName);
    out["phone"] = toJsonText(entry.phone);
    out["address"] = toJsonText(entry.address);
    out["driver_name"] = toJsonText(entry.driverName);
    out["amount"] = static_cast<double>(entry.amount);
    out["branch_id"] = toJsonText(entry.branchId);
    out["created_at"] = toJsonText(toIsoLocal(entry.createdAt));
    return out;
}

QuickDeliveryEntry quickDeliveryFromJson(const Json& object, TimePoint readAt) {
    QuickDeliveryEntry entry;
    // Text that did not parse ends here too: the entry keeps its defaults, and createdAt is then
    // the default time, not readAt.
    if (!object.is_object()) return entry;
    entry.id = textOf(object, "id");
    entry.customerName = textOf(object, "customer_name");
    entry.phone = textOf(object, "phone");
    entry.address = textOf(object, "address");
    entry.driverName = textOf(object, "driver_name");
    const auto amount = object.find("amount");
    // An amount stored as text, such as "25", is not a number and gives 0.
    entry.amount = amount != object.end() && amount->is_number() ? amount->get<double>() : 0;
    entry.branchId = textOf(object, "branch_id");
    const auto created = object.find("created_at");
    entry.createdAt = readAt;
    if (created != object.end() && created->is_string()) {
        entry.createdAt =
            parseIso(QString::fromStdString(created->get<std::string>())).value_or(readAt);
    }
    return entry;
}

}  // namespace dovrel
