/*
 * Turns a purchase into a JSON object and back, with its lines as objects under "items". The two
 * functions share their keys, so a key changed in one must change in the other, and data already
 * stored keeps the old one. Ids, the number and the branch are required, while the names and the
 * draft flag have fallbacks. A purchase or line that is not an object throws, so no partly filled
 * purchase is returned.
 */
#include "features/purchases/data/purchase_json.h"

#include "core/database/stored_json_fields.h"

namespace dovrel {

using Json = nlohmann::ordered_json;

Json purchaseToJson(const Purchase& p) {
    Json items = Json::array();
    for (const PurchaseItem& line : p.items) {
        Json item = Json::object();
        item["id"] = toJsonText(line.id);
        item["product_id"] = toJsonText(line.productId);
        item["product_name"] = toJsonText(line.productName);
        item["quantity"] = line.quantity;
        item["unit_cost"] = line.unitCost;
        items.push_back(std::move(item));
    }
    Json out = Json::object();
    out["id"] = toJsonText(p.id);
    out["number"] = toJsonText(p.number);
    out["created_at"] = toJsonText(toIsoLocal(p.createdAt));
    out["supplier_id"] = toJsonOptionalText(p.supplierId);
    out["supplier_name"] = toJsonText(p.supplierName);
    out["branch_id"] = toJsonText(p.branchId);
    out["items"] = std::move(items);
    out["subtotal"] = p.subtotal;
    out["total"] = p.total;
    out["is_draft"] = p.isDraft;
    return out;
}

Purchase purchaseFromJson(const Json& object) {
    if (!object.is_object()) throw StoredRowError("a purchase is not an object");
    Purchase p;
    p.id = readRequiredText(object, "id");
    p.number = readRequiredText(object, "number");
    p.createdAt = readTime(object, "created_at");
    p.supplierId = readOptionalText(object, "supplier_id");
    p.supplierName = readTextOr(object, "supplier_name", QString());
    p.branchId = readRequiredText(object, "branch_id");
    for (const Json& item : readArray(object, "items")) {
        if (!item.is_object()) throw StoredRowError("a purchase line is not an object");
        PurchaseItem line;
        line.id = readRequiredText(item, "id");
        line.productId = readRequiredText(item, "product_id");
        line.productName = readTextOr(item, "product_name", QString());
        // Quantities go through the same reader as money amounts, hence the cast back to int.
        line.quantity = static_cast<int>(readAmount(item, "quantity"));
        line.unitCost = readAmount(item, "unit_cost");
        p.items.append(line);
    }
    // Taken as stored, not summed from the lines just read.
    p.subtotal = readAmount(object, "subtotal");
    p.total = readAmount(object, "total");
    // An object without the flag reads as a saved purchase, not as a draft.
    p.isDraft = readFlagOr(object, "is_draft", false);
    return p;
}

}  // namespace dovrel
