#pragma once

#include "features/inventory_transfers/domain/inventory_transfer.h"

#include <QList>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

nlohmann::ordered_json inventoryTransferToJson(const InventoryTransfer& transfer);
// Throws StoredRowError for an object that breaks the form.
InventoryTransfer inventoryTransferFromJson(const nlohmann::ordered_json& object);

// The draft as it is kept: one settings entry of the store. A missing entry reads as an empty
// draft; one that breaks the form throws StoredRowError.
InventoryTransferDraft readInventoryTransferDraft(LocalDatabaseService& db);
void storeInventoryTransferDraft(LocalDatabaseService& db, const InventoryTransferDraft& draft);

// Transfers newest first, and where the next page starts: below that sequence.
struct InventoryTransferPage {
    QList<InventoryTransfer> transfers;
    std::optional<std::int64_t> nextBelow;  // none: nothing more
};

struct InventoryTransferTotals {
    std::int64_t lastSequence = 0;
    std::int64_t count = 0;
};

// Every function runs inside the caller's transaction and throws what the database throws.

// A taken id fails instead of replacing what is stored.
void insertInventoryTransfer(SqliteDatabase& db, const InventoryTransfer& transfer,
                             std::int64_t sequence);
InventoryTransferTotals readInventoryTransferTotals(SqliteDatabase& db);
// A row that cannot be read is skipped and logged.
InventoryTransferPage readInventoryTransferPage(SqliteDatabase& db,
                                                std::optional<std::int64_t> below, int limit);

}  // namespace dovrel
