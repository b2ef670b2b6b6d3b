#include "core/database/document_branch_gate.h"

#include "core/database/database_error.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"

#include <QString>

namespace dovrel {

namespace {

struct GatedColumn {
    const char* table;
    const char* column;
    // Whether a stored row written again with its own branch passes: not for stock, whose
    // every write on a branch is a new quantity there.
    bool keptRowPasses;
};

constexpr GatedColumn kGatedColumns[] = {
    {"sales", "branch_id", true},
    {"held_invoices", "branch_id", true},
    {"journal_entries", "branch_id", true},
    {"vouchers", "branch_id", true},
    {"purchases", "branch_id", true},
    {"inventory_transfers", "from_branch_id", true},
    {"inventory_transfers", "to_branch_id", true},
    {"stock_movements", "branch_id", true},
    {"branch_stock", "branch_id", false},
    {"manual_income_entries", "branch_id", true},
    {"quick_deliveries", "branch_id", true},
    {"work_shifts", "branch_id", true},
    {"debt_payments", "branch_id", true},
    {"shortage_entries", "branch_id", true},
};

// The condition under which `value` names a branch the store does not list. "branch-main" is
// the branch the screens show while the store lists none.
QString unlisted(const QString& value) {
    return QStringLiteral(
               "%1 IS NOT NULL AND %1 <> '' AND NOT EXISTS (SELECT 1 FROM branches WHERE id = %1) "
               "AND (%1 <> 'branch-main' OR EXISTS (SELECT 1 FROM branches)) "
               "AND document_branch_gated()")
        .arg(value);
}

}  // namespace

void keepDocumentBranchGate(SqliteDatabase& db) {
    const QString refuse = QStringLiteral("SELECT RAISE(ABORT, '%1');")
                               .arg(QString::fromLatin1(kUnlistedBranchMessage));
    SqliteTransaction transaction(db);
    for (const GatedColumn& gated : kGatedColumns) {
        const QString table = QString::fromLatin1(gated.table);
        const QString column = QString::fromLatin1(gated.column);
        const QString name = table + QLatin1Char('_') + column + QStringLiteral("_listed");
        QString added = unlisted(QStringLiteral("NEW.") + column);
        QString moved = added;
        if (gated.keptRowPasses) {
            added += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE id = NEW.id AND %2 = NEW.%2)")
                         .arg(table, column);
            moved = QStringLiteral("NEW.%1 IS NOT OLD.%1 AND ").arg(column) + moved;
        }
        const QString updated = gated.keptRowPasses ? QStringLiteral("UPDATE OF ") + column
                                                    : QStringLiteral("UPDATE");
        // The gate lives on this connection only: the shop's file keeps none of it, so that
        // another build or a tool that opens the file writes there as before. Gates an earlier
        // build wrote into the file go.
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS main.%1_in; DROP TRIGGER IF EXISTS main.%1_moved;"
                               "CREATE TEMP TRIGGER IF NOT EXISTS %1_in BEFORE INSERT ON main.%2 "
                               "WHEN %3 BEGIN %5 END;"
                               "CREATE TEMP TRIGGER IF NOT EXISTS %1_moved BEFORE %4 ON main.%2 "
                               "WHEN %6 BEGIN %5 END;")
                    .arg(name, table, added, updated, refuse, moved));
    }
    transaction.commit();
}

DownloadWrites::DownloadWrites(SqliteDatabase* db) : db_(db) {
    if (!db_) return;
    before_ = db_->writesDownload();
    db_->setWritesDownload(true);
}

DownloadWrites::~DownloadWrites() {
    if (db_) db_->setWritesDownload(before_);
}

}  // namespace dovrel
