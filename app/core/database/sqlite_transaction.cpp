#include "core/database/sqlite_transaction.h"

#include "core/database/database_log.h"
#include "core/database/sqlite_database.h"

#include <QtGlobal>

#include <exception>

namespace dovrel {

// Savepoints nest like the objects that open them, so one name serves every depth: RELEASE and
// ROLLBACK TO take the innermost savepoint of that name. The texts stay the same, so their
// statements stay prepared.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db)
    : db_(db), nested_(db.inTransaction()) {
    db_.execute(nested_ ? QStringLiteral("SAVEPOINT nested") : QStringLiteral("BEGIN IMMEDIATE"));
}

SqliteTransaction::~SqliteTransaction() {
    if (done_) return;
    try {
        if (!nested_) {
            // A failed statement may already have ended the transaction.
            if (db_.inTransaction()) db_.execute(QStringLiteral("ROLLBACK"));
        } else {
            db_.execute(QStringLiteral("ROLLBACK TO nested"));
            db_.execute(QStringLiteral("RELEASE nested"));
        }
    } catch (const std::exception& e) {
        qCWarning(logDatabase, "rollback failed: %s", e.what());
    }
}

void SqliteTransaction::commit() {
    db_.execute(nested_ ? QStringLiteral("RELEASE nested") : QStringLiteral("COMMIT"));
    done_ = true;
}

}  // namespace dovrel
