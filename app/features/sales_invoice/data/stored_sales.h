#pragma once

#include "shared/models/sale.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>

namespace dovrel {

class LocalDatabaseService;

// The stored sales and held drafts, newest first. Rows that cannot be read are skipped
// (logged) and left as stored; they still count, so that no id, number or position is given
// twice.
struct StoredSales {
    QList<Sale> sales{};
    int unreadable = 0;
    // The highest number of a recorded sale's id, in the sales table or the offline queue
    // (which may hold sales of runs that kept them in memory only).
    std::int64_t lastSaleNumber = 0;
    std::int64_t lastPosition = 0;
    QSet<QString> heldIds{};  // every stored id that is not a recorded sale's
};

// Nothing without an open store. Throws what the database throws when a table cannot be read.
StoredSales readStoredSales(LocalDatabaseService& db);

}  // namespace dovrel
