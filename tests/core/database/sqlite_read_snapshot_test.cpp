/*
 * Checks what a reading worker and a writing window see of each other when each has its own
 * connection to one store file. The fixture makes the table through the window's connection before
 * the worker's opens, so both start from one committed row. One test holds a snapshot across the
 * window's commit; the other opens and closes a snapshot inside a transaction already running on
 * the same connection.
 */
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_read_snapshot.h"
#include "core/database/sqlite_transaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace dovrel {
namespace {

// A worker reads through a connection of its own while the window's connection writes.
class ReadSnapshot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("store.db"));
        window_ = SqliteDatabase::open(path);
        window_->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY);"
                                     "INSERT INTO t VALUES (1);"));
        worker_ = SqliteDatabase::open(path);
        // A write that has to wait fails at once instead of after the usual wait.
        window_->exec(QStringLiteral("PRAGMA busy_timeout=0"));
    }

    std::int64_t rows(SqliteDatabase& db) { return db.countRows(QStringLiteral("t")); }

    QTemporaryDir dir_;
    std::unique_ptr<SqliteDatabase> window_;
    std::unique_ptr<SqliteDatabase> worker_;
};

TEST_F(ReadSnapshot, TheWindowCommitsWhileAWorkerReadsAndTheWorkerKeepsItsMoment) {
    {
        SqliteReadSnapshot snapshot(*worker_);
        EXPECT_EQ(rows(*worker_), 1);
        {
            SqliteTransaction write(*window_);
            window_->exec(QStringLiteral("INSERT INTO t VALUES (2)"));
            write.commit();
        }
        EXPECT_EQ(rows(*window_), 2);
        // Still 1 although row 2 is committed: the snapshot, not the connection, fixes what the
        // worker sees.
        EXPECT_EQ(rows(*worker_), 1);
    }
    EXPECT_FALSE(worker_->inTransaction());
    EXPECT_EQ(rows(*worker_), 2);
}

TEST_F(ReadSnapshot, InsideATransactionItJoinsIt) {
    SqliteTransaction outer(*worker_);
    // Row 3 is uncommitted while the snapshot comes and goes; with row 1 it makes the 2 counted
    // after the commit.
    worker_->exec(QStringLiteral("INSERT INTO t VALUES (3)"));
    { SqliteReadSnapshot snapshot(*worker_); }
    ASSERT_TRUE(worker_->inTransaction());
    outer.commit();
    EXPECT_EQ(rows(*window_), 2);
}

}  // namespace
}  // namespace dovrel
