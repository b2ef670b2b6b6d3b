#pragma once

#include "core/database/db_row.h"
#include "shared/models/voucher.h"

#include <QString>

namespace dovrel {

inline const QString vouchersTable = QStringLiteral("vouchers");

// The row of the vouchers table: number, date, branch and type as columns, the voucher as
// JSON in data.
DbRow voucherRow(const Voucher& voucher);

// Reads the data column; the id is the row's. Throws StoredRowError for a broken row.
Voucher voucherFromRow(const DbRow& row);

}  // namespace dovrel
