#include "core/database/sqlite_transaction.h"

#include "core/database/database_log.h"
#include "core/database/sqlite_database.h"

#include <QtGlobal>

#include <atomic>
#include <exception>

namespace dovrel {

namespace {
QString nextSavepointName() {
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("nested_%1").arg(++counter);
}
}  // namespace

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) {
    if (db_.inTransaction()) {
        savepoint_ = nextSavepointName();
        db_.exec(QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        db_.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

SqliteTransaction::~SqliteTransaction() {
    if (done_) return;
    try {
        if (savepoint_.isEmpty()) {
            // A failed statement may already have ended the transaction.
            if (db_.inTransaction()) db_.exec(QStringLiteral("ROLLBACK"));
        } else {
            db_.exec(QStringLiteral("ROLLBACK TO ") + savepoint_);
            db_.exec(QStringLiteral("RELEASE ") + savepoint_);
        }
    } catch (const std::exception& e) {
        qCWarning(logDatabase, "rollback failed: %s", e.what());
    }
}

void SqliteTransaction::commit() {
    db_.exec(savepoint_.isEmpty() ? QStringLiteral("COMMIT")
                                  : QStringLiteral("RELEASE ") + savepoint_);
    done_ = true;
}

}  // namespace dovrel
