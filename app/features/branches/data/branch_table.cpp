/*
 * Writes and reads the whole branches table through the row mapping.
 */
#include "features/branches/data/branch_table.h"

#include "core/database/local_database_service.h"
#include "core/database/table_rows.h"
#include "features/branches/data/branch_row_mapping.h"

namespace dovrel {

void replaceBranches(LocalDatabaseService& store, const QList<Branch>& branches) {
    // Without an open store the list is dropped silently, and the caller gets no sign of it.
    if (auto db = store.operationalDatabase()) {
        replaceTableRows(*db, QStringLiteral("branches"), rowsOf(branches, branchToRow));
    }
}

QList<Branch> loadBranches(LocalDatabaseService& store) {
    auto db = store.operationalDatabase();
    // An empty result can mean an empty table or no open store.
    if (!db) return {};
    return loadMapped(*db, QStringLiteral("branches"), QStringLiteral("name"),
                      SortOrder::ascending, branchFromRow);
}

}  // namespace dovrel
