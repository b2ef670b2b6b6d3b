#pragma once

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"

#include <memory>

namespace dovrel::test {

// Another connection holding the open store's write lock, as a long write of someone else would:
// an import's worker waits for it (the store's busy timeout) until it is released.
class HeldStoreLock {
public:
    explicit HeldStoreLock(LocalDatabaseService& db)
        : db_(SqliteDatabase::open(db.operationalDatabase()->path())) {
        db_->exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~HeldStoreLock() { release(); }
    HeldStoreLock(const HeldStoreLock&) = delete;
    HeldStoreLock& operator=(const HeldStoreLock&) = delete;

    void release() {
        if (!db_) return;
        db_->exec(QStringLiteral("ROLLBACK"));
        db_.reset();
    }

private:
    std::unique_ptr<SqliteDatabase> db_;
};

}  // namespace dovrel::test
