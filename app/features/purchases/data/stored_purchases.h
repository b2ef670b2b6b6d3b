#pragma once

#include "shared/models/purchase.h"

#include <QList>

#include <cstdint>
#include <optional>

namespace dovrel {

class SqliteDatabase;

// What the screen and the numbering need of the saved purchases, read through indexes.
struct PurchaseTotals {
    std::int64_t lastSequence = 0;  // the highest ever stored
    std::int64_t count = 0;
    double total = 0;
};

// Saved purchases newest first, and where the next page starts: below that sequence.
struct PurchasePage {
    QList<Purchase> purchases;
    std::optional<std::int64_t> nextBelow;  // none: nothing more
};

// Every function runs inside the caller's transaction on the store's database and throws what
// the database throws.

// A taken id fails instead of replacing what is stored.
void insertPurchase(SqliteDatabase& db, const Purchase& purchase, std::int64_t sequence);
// The one draft, in place of the one stored before.
void storePurchaseDraft(SqliteDatabase& db, const Purchase& draft);
// None when no draft is stored or it cannot be read (logged).
std::optional<Purchase> readPurchaseDraft(SqliteDatabase& db);
PurchaseTotals readPurchaseTotals(SqliteDatabase& db);
// A row that cannot be read is skipped and logged.
PurchasePage readPurchasePage(SqliteDatabase& db, std::optional<std::int64_t> below, int limit);

}  // namespace dovrel
