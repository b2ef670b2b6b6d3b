#pragma once

#include "shared/models/sale.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace dovrel {

class LocalDatabaseService;

// What numbering needs from the stored sales and held drafts, read without the
// rows' JSON. Rows that cannot be read still count, so that no id, number or
// position is given twice.
struct SalesCounters {
    std::int64_t rows = 0;
    // The highest number of a recorded sale's id, in the sales table or the offline queue
    // (which may hold sales of runs that kept them in memory only).
    std::int64_t lastSaleNumber = 0;
    std::int64_t lastPosition = 0;
};

// Nothing without an open store. Throws what the database throws when a table
// cannot be read.
SalesCounters readSalesCounters(LocalDatabaseService& db);

// Stored sales and held drafts newest first, from the offset, at most limit of
// them (all when limit < 0). Rows that cannot be read are skipped (logged) and
// left as stored.
QList<Sale> readSales(LocalDatabaseService& db, qsizetype offset = 0, qsizetype limit = -1);

bool isSaleIdStored(LocalDatabaseService& db, const QString& id);

}  // namespace dovrel
