#include "core/database/log_write_ahead.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "core/database/write_give_way.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace dovrel {
namespace {

// A long write on a worker's connection and the window's writes to the same store.
class WriteGiveWayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("store.db"));
        window_ = SqliteDatabase::open(path_);
        window_->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, who TEXT);"));
        worker_ = SqliteDatabase::open(path_);
    }

    std::int64_t rows(SqliteDatabase& db) { return db.countRows(QStringLiteral("t")); }

    // The store read from a copy of its files alone, as after a crash; its integrity checked.
    std::unique_ptr<SqliteDatabase> readAfterCrash(QTemporaryDir& copy) {
        const QString alone = copy.filePath(QStringLiteral("store.db"));
        EXPECT_TRUE(QFile::copy(path_, alone));
        EXPECT_TRUE(QFile::copy(path_ + QStringLiteral("-wal"), alone + QStringLiteral("-wal")));
        std::unique_ptr<SqliteDatabase> recovered = SqliteDatabase::open(alone);
        EXPECT_EQ(recovered->queryFirst(QStringLiteral("PRAGMA integrity_check"))
                      ->requiredText(QStringLiteral("integrity_check")),
                  QStringLiteral("ok"));
        return recovered;
    }

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<SqliteDatabase> window_;
    std::unique_ptr<SqliteDatabase> worker_;
};

TEST_F(WriteGiveWayTest, AWriteThatFindsTheStoreHeldAsksTheWriterToGiveWayAndGoesThrough) {
    std::mutex mutex;
    std::condition_variable wake;
    bool asked = false;
    bool holding = false;
    std::thread writer([&] {
        const WriteGiveWay giveWay(*worker_, [&] {
            const std::lock_guard lock(mutex);
            asked = true;
            wake.notify_all();
        });
        {
            SqliteTransaction transaction(*worker_);
            worker_->exec(QStringLiteral("INSERT INTO t VALUES (1, 'worker')"));
            std::unique_lock lock(mutex);
            holding = true;
            wake.notify_all();
            // Without the ask it would hold the lock far past the window's wait.
            wake.wait(lock, [&] { return asked; });
        }  // rolled back
    });
    {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return holding; });
    }
    {
        SqliteTransaction transaction(*window_);
        window_->exec(QStringLiteral("INSERT INTO t VALUES (2, 'window')"));
        transaction.commit();
    }
    writer.join();
    EXPECT_TRUE(asked);
    EXPECT_EQ(window_->query(QStringLiteral("SELECT who FROM t")),
              (QList<DbRow>{{{QStringLiteral("who"), QStringLiteral("window")}}}));
}

TEST_F(WriteGiveWayTest, OnlyAnotherConnectionToTheSameStoreAsks) {
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const std::unique_ptr<SqliteDatabase> elsewhere =
        SqliteDatabase::open(other.filePath(QStringLiteral("other.db")));
    std::atomic<int> asks = 0;
    const WriteGiveWay giveWay(*worker_, [&] { ++asks; });
    const struct {
        const char* name;
        const SqliteDatabase* asking;
        int asks;
    } cases[] = {
        {"the writer's own connection", worker_.get(), 0},
        {"a connection to another store", elsewhere.get(), 0},
        {"another connection to the store", window_.get(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asks = 0;
        const std::optional<std::uint64_t> given =
            WriteGiveWay::askToGiveWay(c.asking->path(), c.asking);
        EXPECT_EQ(asks, c.asks);
        EXPECT_EQ(given.has_value(), c.asks == 1);
        EXPECT_EQ(WriteGiveWay::writing(c.asking->path(), c.asking), c.asks == 1);
    }
}

TEST_F(WriteGiveWayTest, AWaitForTheLockEndsAsSoonAsTheWriterGivesWay) {
    WriteGiveWay giveWay(*worker_, [] {});
    const std::optional<std::uint64_t> given = WriteGiveWay::askToGiveWay(path_, window_.get());
    ASSERT_TRUE(given.has_value());
    // Given way before the wait or during it: either way the wait does not run its course.
    std::thread writer([&] { giveWay.gaveWay(); });
    const auto start = std::chrono::steady_clock::now();
    WriteGiveWay::waitForGiveWay(*given, std::chrono::minutes(2));
    writer.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
}

// A commit that leaves a log of many pages copies it into the store as SQLite's own automatic
// checkpoint would, unless a long writer is at work, which copies it on its worker.
TEST_F(WriteGiveWayTest, WhileALongWriterWorksOtherCommitsLeaveTheLogToIt) {
    const struct {
        const char* name;
        std::optional<bool> writer;  // registered, and whether it says it writes
        std::int64_t inTheStoreAlone;
    } cases[] = {
        {"no long writer", std::nullopt, 2001},
        {"a long writer at work", true, 0},
        {"a long writer that only reads or waits meanwhile", false, 2001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("store.db"));
        const std::unique_ptr<SqliteDatabase> window = SqliteDatabase::open(path);
        window->exec(QStringLiteral("CREATE TABLE big (id INTEGER PRIMARY KEY, data BLOB)"));
        const std::unique_ptr<SqliteDatabase> worker = SqliteDatabase::open(path);
        worker->exec(
            QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA wal_autocheckpoint=0"));
        std::optional<WriteGiveWay> giveWay;
        if (c.writer) {
            giveWay.emplace(*worker, [] {});
            giveWay->setWriting(*c.writer);
        }
        // Over a thousand pages in the log, none copied by the commit that wrote them.
        worker->exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO big SELECT i, zeroblob(4000) FROM n"));
        window->exec(QStringLiteral("INSERT INTO big VALUES (2001, NULL)"));

        const QString alone = dir.filePath(QStringLiteral("alone.db"));
        ASSERT_TRUE(QFile::copy(path, alone));
        // The table itself was copied before the rows were written.
        EXPECT_EQ(SqliteDatabase::open(alone)->countRows(QStringLiteral("big")),
                  c.inTheStoreAlone);
    }
}

// A write that comes while the long writer writes its pages ahead waits for a page of it, not
// for all: the write-ahead stops, the long write rolls back, and the log the store keeps is
// whole, read again from the files alone as after a crash.
TEST_F(WriteGiveWayTest, AWriteThatComesDuringTheWriteAheadGoesFirstAndTheLogStaysWhole) {
    worker_->exec(QStringLiteral("PRAGMA cache_size=-131072; PRAGMA wal_autocheckpoint=0"));
    const auto writeRows = [&] {
        worker_->exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
            "INSERT INTO t SELECT i + 10, hex(randomblob(2000)) FROM n"));
    };
    std::mutex mutex;
    std::condition_variable wake;
    bool asked = false;
    bool midway = false;
    bool windowWrote = false;
    std::optional<bool> firstWriteAhead;
    std::thread writer([&] {
        WriteGiveWay giveWay(*worker_, [&] {
            const std::lock_guard lock(mutex);
            asked = true;
            wake.notify_all();
        });
        {
            SqliteTransaction transaction(*worker_);
            writeRows();
            int calls = 0;
            // Part of the pages written, the writer waits for the ask that will come.
            const bool written = worker_->writeAhead([&] {
                std::unique_lock lock(mutex);
                if (++calls == 200) {
                    midway = true;
                    wake.notify_all();
                    wake.wait_for(lock, std::chrono::seconds(30), [&] { return asked; });
                }
                return asked;
            });
            const std::lock_guard lock(mutex);
            firstWriteAhead = written;
        }
        giveWay.gaveWay();
        // Once the other write is through, the same write again is written ahead whole.
        {
            std::unique_lock lock(mutex);
            wake.wait_for(lock, std::chrono::seconds(30), [&] { return windowWrote; });
        }
        SqliteTransaction transaction(*worker_);
        writeRows();
        if (worker_->writeAhead([] { return false; })) transaction.commit();
    });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(wake.wait_for(lock, std::chrono::seconds(30), [&] { return midway; }));
    }
    {
        SqliteTransaction transaction(*window_);
        window_->exec(QStringLiteral("INSERT INTO t VALUES (1, 'window')"));
        transaction.commit();
    }
    {
        const std::lock_guard lock(mutex);
        windowWrote = true;
        wake.notify_all();
    }
    writer.join();
    ASSERT_TRUE(firstWriteAhead.has_value());
    EXPECT_FALSE(*firstWriteAhead);

    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    const std::unique_ptr<SqliteDatabase> recovered = readAfterCrash(copy);
    EXPECT_EQ(recovered->queryFirst(QStringLiteral("SELECT who FROM t WHERE id = 1"))
                  ->requiredText(QStringLiteral("who")),
              QStringLiteral("window"));
    EXPECT_EQ(rows(*recovered), 4001);
}

// A long write far bigger than its cache, its rows changed twice: nothing reaches the log before
// the write-ahead, so no page is logged twice and the commit rewrites no checksum.
TEST_F(WriteGiveWayTest, AWriteBiggerThanItsCacheReachesTheLogOnlyAtTheWriteAhead) {
    worker_->exec(QStringLiteral("PRAGMA cache_size=-256; PRAGMA wal_autocheckpoint=0"));
    keepChangesUntilWriteAhead(*worker_);
    const QString log = path_ + QStringLiteral("-wal");
    const qint64 before = QFileInfo(log).size();
    SqliteTransaction transaction(*worker_);
    // About 8 MB of rows against a cache of 256 KB, then every row again.
    worker_->exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
        "INSERT INTO t SELECT i, hex(randomblob(1000)) FROM n"));
    worker_->exec(QStringLiteral("UPDATE t SET who = hex(randomblob(1000))"));
    EXPECT_EQ(QFileInfo(log).size(), before) << "pages spilled before the write-ahead";

    ASSERT_TRUE(worker_->writeAhead([] { return false; }));
    EXPECT_GT(QFileInfo(log).size(), before + 8'000'000);
    transaction.commit();
    EXPECT_EQ(rows(*window_), 4000);
    EXPECT_EQ(window_->queryFirst(QStringLiteral("PRAGMA integrity_check"))
                  ->requiredText(QStringLiteral("integrity_check")),
              QStringLiteral("ok"));
}

// A write-ahead that stopped leaves the transaction's log written in part: the connection
// refuses to commit it, however the commit is asked for, and takes commits again once it is
// rolled back. Read from its files alone as after a crash, the store holds every commit made
// before and after, and nothing of the refused one.
TEST_F(WriteGiveWayTest, ATransactionWhoseWriteAheadStoppedIsNeverCommitted) {
    const struct {
        const char* name;
        int pagesWritten;
    } cases[] = {{"stopped before the first page", 0}, {"stopped midway", 200}};
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = ++id;
        window_->exec(QStringLiteral("INSERT INTO t VALUES (%1, 'before')").arg(before));
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path_).constData(), &raw,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        const auto run = [&](const QString& sql) {
            return sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        };
        ASSERT_EQ(run(QStringLiteral(
                      "PRAGMA cache_size=-131072; BEGIN IMMEDIATE; "
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      "WHERE i < 4000) INSERT INTO t SELECT i + 1000, hex(randomblob(2000)) "
                      "FROM n")),
                  SQLITE_OK);
        int asked = 0;
        EXPECT_FALSE(writeLogAhead(raw, path_ + QStringLiteral("-wal"),
                                   [&] { return ++asked > c.pagesWritten; }));
        EXPECT_NE(run(QStringLiteral("COMMIT")), SQLITE_OK);
        EXPECT_NE(sqlite3_get_autocommit(raw), 0) << "the refused commit rolled it back";
        run(QStringLiteral("ROLLBACK"));
        const int after = ++id;
        EXPECT_EQ(run(QStringLiteral("INSERT INTO t VALUES (%1, 'after')").arg(after)), SQLITE_OK);
        sqlite3_close_v2(raw);
        const int window = ++id;
        window_->exec(QStringLiteral("INSERT INTO t VALUES (%1, 'window')").arg(window));

        QTemporaryDir copy;
        ASSERT_TRUE(copy.isValid());
        const std::unique_ptr<SqliteDatabase> recovered = readAfterCrash(copy);
        EXPECT_EQ(rows(*recovered), id) << "every commit but the refused one";
        EXPECT_EQ(rows(*window_), id);
    }
}

TEST_F(WriteGiveWayTest, AWriterGoneIsAskedNoMore) {
    std::atomic<int> asks = 0;
    { const WriteGiveWay giveWay(*worker_, [&] { ++asks; }); }
    WriteGiveWay::askToGiveWay(path_, window_.get());
    EXPECT_EQ(asks, 0);
}

}  // namespace
}  // namespace dovrel
