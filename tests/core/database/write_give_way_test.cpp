#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "core/database/write_give_way.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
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
        WriteGiveWay::askToGiveWay(c.asking->path(), c.asking);
        EXPECT_EQ(asks, c.asks);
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
