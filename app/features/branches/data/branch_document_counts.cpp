#include "features/branches/data/branch_document_counts.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"

namespace dovrel {

namespace {

void countInto(SqliteDatabase& db, const QString& sql, QHash<QString, int>& counts) {
    for (const DbRow& row : db.query(sql)) {
        const auto branch = row.optionalText(QStringLiteral("branch_id"));
        if (branch) counts[*branch] += static_cast<int>(row.requiredInt(QStringLiteral("n")));
    }
}

}  // namespace

BranchDocumentCounts countBranchDocuments(LocalDatabaseService& db) {
    BranchDocumentCounts counts;
    db.runInOperationalTransaction([&](SqliteDatabase& d) {
        countInto(d,
                  QStringLiteral("SELECT branch_id, COUNT(*) AS n FROM sales WHERE is_draft = 0 "
                                 "GROUP BY branch_id"),
                  counts.sales);
        countInto(d,
                  QStringLiteral("SELECT branch_id, COUNT(*) AS n FROM purchases "
                                 "WHERE is_draft = 0 GROUP BY branch_id"),
                  counts.purchases);
        countInto(d,
                  QStringLiteral("SELECT branch_id, COUNT(*) AS n FROM sales WHERE is_draft <> 0 "
                                 "GROUP BY branch_id"),
                  counts.held);
        countInto(d,
                  QStringLiteral("SELECT branch_id, COUNT(*) AS n FROM held_invoices "
                                 "GROUP BY branch_id"),
                  counts.held);
    });
    return counts;
}

}  // namespace dovrel
