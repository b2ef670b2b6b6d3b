#pragma once

#include "core/database/db_row.h"
#include "shared/models/sale.h"

#include <QString>

#include <cstdint>

namespace dovrel {

inline const QString salesTable = QStringLiteral("sales");

// A sale as stored, with its place in the list: a higher position is newer.
struct StoredSale {
    Sale sale{};
    std::int64_t position = 0;
};

// The row of the sales table: number, time, branch, customer, type, draft flag, figures and
// position as columns, the rest of the sale (lines, payment method, shift, cashier) as JSON in
// data. A row written when data held the whole sale reads from its JSON first.
DbRow saleRow(const Sale& sale, std::int64_t position);

// Throws StoredRowError or RowMappingError for a row that breaks its form.
StoredSale saleFromRow(const DbRow& row);

}  // namespace dovrel
