#pragma once

#include "core/database/db_row.h"
#include "features/accounts/domain/account.h"

#include <QString>

namespace dovrel {

inline const QString accountsTable = QStringLiteral("accounts");

// The row of the accounts table: the columns lists sort and filter on, the position in the
// chart, and the account as JSON in data.
DbRow accountRow(const Account& account, int position);

// Reads the data column; the id is the row's. Throws StoredRowError for a broken row.
Account accountFromRow(const DbRow& row);

}  // namespace dovrel
