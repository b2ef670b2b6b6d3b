/*
 * Turns a shortage entry into its stored JSON object and back. Writing puts down every key, with
 * null for an absent value; reading replaces what is missing or unreadable by defaults and gives
 * up on the whole object in only two cases, both checked before the entry is filled.
 */
#include "features/shortages/data/shortage_entry_json.h"

#include "core/utils/lenient_json.h"

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

Json qtext(const QString& text) { return text.toStdString(); }
// An absent value is written as null, which keeps it apart from an empty text.
Json optionalText(const std::optional<QString>& text) {
    return text ? qtext(*text) : Json(nullptr);
}

}  // namespace

// ordered_json keeps keys in the order they are first set, so moving a line here changes the
// stored text.
Json shortageEntryToJson(const ShortageEntry& entry) {
    Json object = Json::object();
    object["id"] = qtext(entry.id);
    object["entry_number"] = qtext(entry.entryNumber);
    object["product_id"] = optionalText(entry.productId);
    object["item_name"] = qtext(entry.itemName);
    object["quantity"] = entry.quantity;
    object["is_manual_item"] = entry.isManualItem;
    object["branch_id"] = qtext(entry.branchId);
    object["supplier_id"] = optionalText(entry.supplierId);
    object["supplier_name"] = optionalText(entry.supplierName);
    object["status"] = qtext(shortageStatusName(entry.status));
    object["notes"] = qtext(entry.notes);
    object["created_at"] = qtext(toIsoLocal(entry.createdAt));
    object["created_by"] = optionalText(entry.createdBy);
    return object;
}

std::optional<ShortageEntry> shortageEntryFromJson(const Json& object, TimePoint readTime) {
    if (!object.is_object()) return std::nullopt;
    const auto manual = object.find("is_manual_item");
    // Missing or null passes and reads as false, true and false as themselves; a number such as 1
    // or a text such as "true" rejects the whole entry.
    if (manual != object.end() && !manual->is_null() && !manual->is_boolean()) return std::nullopt;
    ShortageEntry entry;
    entry.id = LenientJson::text(object, "id").value_or(QString());
    entry.entryNumber = LenientJson::text(object, "entry_number").value_or(QString());
    entry.productId = LenientJson::text(object, "product_id");
    entry.itemName = LenientJson::text(object, "item_name").value_or(QString());
    entry.quantity = LenientJson::whole(object, "quantity");
    entry.isManualItem = manual != object.end() && manual->is_boolean() && manual->get<bool>();
    entry.branchId = LenientJson::text(object, "branch_id").value_or(QString());
    entry.supplierId = LenientJson::text(object, "supplier_id");
    entry.supplierName = LenientJson::text(object, "supplier_name");
    entry.status = shortageStatusFromName(LenientJson::text(object, "status").value_or(QString()))
                       .value_or(ShortageStatus::fresh);
    entry.notes = LenientJson::text(object, "notes").value_or(QString());
    const std::optional<QString> createdAt = LenientJson::text(object, "created_at");
    entry.createdAt = (createdAt ? parseIso(*createdAt) : std::nullopt).value_or(readTime);
    entry.createdBy = LenientJson::text(object, "created_by");
    return entry;
}

}  // namespace dovrel
