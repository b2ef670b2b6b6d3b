/*
 * Reads the stored branches while tolerating damaged rows: three rows with one bad give two
 * branches and an unreadable count of 1.
 */
#include "features/branches/data/stored_branches.h"

#include "features/branches/branches_log.h"
#include "features/branches/data/branch_row_mapping.h"
#include "core/database/local_database_service.h"

#include <QDebug>

namespace dovrel {

StoredBranches readStoredBranches(LocalDatabaseService& db) {
    StoredBranches stored;
    // Row by row, so that one bad row does not cost the others.
    for (const DbRow& row : db.loadOperationalRows(QStringLiteral("branches"),
                                                   QStringLiteral("name"))) {
        // Only mapping errors are caught; a database error leaves the function. branchFromRow()
        // throws before append() runs, so no half-read branch gets into the list.
        try {
            stored.branches.append(branchFromRow(row));
        } catch (const RowMappingError& e) {
            ++stored.unreadable;
            qCWarning(logBranches, "a stored branch cannot be read and is skipped: %s", e.what());
        }
    }
    return stored;
}

}  // namespace dovrel
