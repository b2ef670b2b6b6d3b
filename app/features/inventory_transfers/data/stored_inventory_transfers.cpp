/*
 * Turns transfers and the draft into JSON and back, and moves them in and out of the local
 * database. The draft is one settings entry, replaced as a whole. A saved transfer is a table row
 * whose data column holds the full JSON; reading rebuilds the transfer from that column, while the
 * sequence column gives the order and the paging. The JSON readers throw StoredRowError for a
 * broken form, and the page reader catches it row by row so that one bad row does not hide the
 * others.
 */
#include "features/inventory_transfers/data/stored_inventory_transfers.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/stored_json.h"
#include "core/database/stored_json_fields.h"
#include "features/inventory_transfers/inventory_transfers_log.h"

#include <limits>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

// Reading and storing share this key; with a different one a draft already stored would no longer
// be found.
const char* const draftKey = "inventory_transfer_draft";

Json itemsToJson(const QList<InventoryTransferItem>& items) {
    Json out = Json::array();
    for (const InventoryTransferItem& i : items) {
        Json item = Json::object();
        item["product_id"] = toJsonText(i.productId);
        item["product_name"] = toJsonText(i.productName);
        item["quantity"] = i.quantity;
        out.push_back(std::move(item));
    }
    return out;
}

QList<InventoryTransferItem> itemsFromJson(const Json& object) {
    QList<InventoryTransferItem> items;
    for (const Json& item : readArray(object, "items")) {
        // One bad item fails the whole list, so a transfer is not read back with some of its lines
        // missing.
        if (!item.is_object()) throw StoredRowError("a transfer item is not an object");
        items.append(InventoryTransferItem{readRequiredText(item, "product_id"),
                                           readTextOr(item, "product_name", QString()),
                                           static_cast<int>(readAmount(item, "quantity"))});
    }
    return items;
}

// An unset branch is written as null, which keeps it apart from a branch that was chosen.
Json optionalText(const std::optional<QString>& text) {
    return text ? toJsonText(*text) : Json(nullptr);
}

}  // namespace

Json inventoryTransferToJson(const InventoryTransfer& t) {
    Json out = Json::object();
    out["id"] = toJsonText(t.id);
    out["number"] = toJsonText(t.number);
    out["from_branch_id"] = toJsonText(t.fromBranchId);
    out["to_branch_id"] = toJsonText(t.toBranchId);
    out["created_at"] = toJsonText(toIsoLocal(t.createdAt));
    out["notes"] = toJsonText(t.notes);
    out["items"] = itemsToJson(t.items);
    return out;
}

InventoryTransfer inventoryTransferFromJson(const Json& object) {
    if (!object.is_object()) throw StoredRowError("a transfer is not an object");
    InventoryTransfer t;
    t.id = readRequiredText(object, "id");
    t.number = readRequiredText(object, "number");
    t.fromBranchId = readRequiredText(object, "from_branch_id");
    t.toBranchId = readRequiredText(object, "to_branch_id");
    t.createdAt = readTime(object, "created_at");
    t.notes = readTextOr(object, "notes", QString());
    t.items = itemsFromJson(object);
    return t;
}

InventoryTransferDraft readInventoryTransferDraft(LocalDatabaseService& db) {
    const Json settings = db.loadPosSettings({QString::fromLatin1(draftKey)});
    const auto found = settings.find(draftKey);
    // Both a missing entry and a null one mean that no draft is kept. Any other value that is not
    // an object is an error.
    if (found == settings.end() || found->is_null()) return {};
    if (!found->is_object()) throw StoredRowError("the transfer draft is not an object");
    InventoryTransferDraft draft;
    draft.fromBranchId = readOptionalText(*found, "from_branch_id");
    draft.toBranchId = readOptionalText(*found, "to_branch_id");
    draft.notes = readTextOr(*found, "notes", QString());
    draft.items = itemsFromJson(*found);
    return draft;
}

void storeInventoryTransferDraft(LocalDatabaseService& db, const InventoryTransferDraft& draft) {
    Json value = Json::object();
    value["from_branch_id"] = optionalText(draft.fromBranchId);
    value["to_branch_id"] = optionalText(draft.toBranchId);
    value["notes"] = toJsonText(draft.notes);
    value["items"] = itemsToJson(draft.items);
    Json entry = Json::object();
    entry[draftKey] = std::move(value);
    db.savePosSettings(entry);
}

void insertInventoryTransfer(SqliteDatabase& db, const InventoryTransfer& t,
                             std::int64_t sequence) {
    // The id, number, time and branch columns repeat what the JSON in data holds. The sequence is
    // kept in its column alone, as InventoryTransfer has no field for it.
    db.execute(QStringLiteral("INSERT INTO inventory_transfers (id, number, created_at, "
                              "from_branch_id, to_branch_id, sequence, data) VALUES (?, ?, ?, ?, "
                              "?, ?, ?)"),
               {t.id, t.number, toIsoLocal(t.createdAt), t.fromBranchId, t.toBranchId, sequence,
                QString::fromStdString(inventoryTransferToJson(t).dump())});
}

InventoryTransferTotals readInventoryTransferTotals(SqliteDatabase& db) {
    InventoryTransferTotals totals;
    // In an empty table max() is null, so coalesce makes it 0. The two figures can differ: rows
    // with sequences 1, 2 and 5 give last 5 and n 3, and the next number has to follow the 5.
    const auto row = db.queryFirst(
        QStringLiteral("SELECT coalesce(max(sequence), 0) AS last, count(*) AS n FROM "
                       "inventory_transfers"));
    if (!row) return totals;
    totals.lastSequence = row->requiredInt(QStringLiteral("last"));
    totals.count = row->requiredInt(QStringLiteral("n"));
    return totals;
}

InventoryTransferPage readInventoryTransferPage(SqliteDatabase& db,
                                                std::optional<std::int64_t> below, int limit) {
    InventoryTransferPage page;
    // Without a bound the largest 64-bit number stands in, so the first page starts at the newest
    // row. The bound itself is left out, so pages do not overlap.
    const QList<DbRow> rows = db.query(
        QStringLiteral("SELECT id, sequence, data FROM inventory_transfers WHERE sequence < ? "
                       "ORDER BY sequence DESC LIMIT ?"),
        {below.value_or(std::numeric_limits<std::int64_t>::max()),
         static_cast<std::int64_t>(limit)});
    for (const DbRow& row : rows) {
        try {
            page.transfers.append(
                inventoryTransferFromJson(storedJson(row.value(QStringLiteral("data")))));
        } catch (const StoredRowError& e) {
            qCWarning(logTransfers, "the stored transfer %s cannot be read and is skipped: %s",
                      qUtf8Printable(storedRowId(row)), e.what());
        }
    }
    // Rows are counted, not transfers, so a skipped row does not end the paging early: with limit
    // 3 and rows 9, 8, 7 of which 8 is unreadable, the page has two transfers and nextBelow 7. A
    // last page that is exactly full is followed by an empty one. The check on limit keeps last()
    // off an empty list.
    if (limit > 0 && rows.size() == limit) {
        page.nextBelow = rows.last().requiredInt(QStringLiteral("sequence"));
    }
    return page;
}

}  // namespace dovrel
