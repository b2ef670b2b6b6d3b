/*
 * Reads the per-branch document counts in one query and sorts them by kind into three hashes keyed
 * by branch id.
 */
#include "features/branches/data/branch_document_counts.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"

namespace dovrel {

BranchDocumentCounts countBranchDocuments(LocalDatabaseService& db) {
    BranchDocumentCounts counts;
    // One statement reads one moment without a transaction: a transaction would take the write
    // lock and wait behind another connection's write.
    const std::shared_ptr<SqliteDatabase> d = db.operationalDatabase();
    if (!d) return counts;
    // Zero counts are left out, so a branch missing from a hash means 0, which is how branchRows()
    // reads it.
    const QList<DbRow> rows =
        d->query(QStringLiteral("SELECT branch_id, kind, n FROM branch_document_counts WHERE n <> 0"));
    for (const DbRow& row : rows) {
        const QString kind = row.requiredText(QStringLiteral("kind"));
        QHash<QString, int>* into = kind == QLatin1String("sale")       ? &counts.sales
                                    : kind == QLatin1String("purchase") ? &counts.purchases
                                    : kind == QLatin1String("held")     ? &counts.held
                                                                        : nullptr;
        // A row of another kind is passed over. Counts are assigned, not added: a second row for
        // the same branch and kind would replace the first.
        if (into) {
            (*into)[row.requiredText(QStringLiteral("branch_id"))] =
                static_cast<int>(row.requiredInt(QStringLiteral("n")));
        }
    }
    return counts;
}

}  // namespace dovrel
