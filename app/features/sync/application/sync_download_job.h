#pragma once

#include "core/network/api_client.h"
#include "core/utils/date_time.h"
#include "features/customers/application/customers_download.h"
#include "features/products/application/catalog_download.h"
#include "features/sync/data/sync_payload.h"

#include <QFuture>
#include <QMetaObject>
#include <QPromise>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace dovrel {

class SqliteDatabase;
class SqliteTransaction;

// A download's heavy work, off the window's thread. A worker reads the answer (decoded,
// checked, turned into records), plans the catalog and the customers against what the store
// holds, and writes the rows that change in one transaction of a connection of its own; the
// window's thread then takes that transaction, adds the other lists and the sync state, commits
// and publishes in one step. While the worker holds the store's write lock, another writer of
// this process that finds it locked makes it roll back within a piece of its work (a sale waits
// for no more); it begins again once the store has been quiet a moment. The plan is made once:
// when the store was written since, what the plan keeps as it is here is read again before the
// lock is taken, and again under the lock, in pieces, only when something came since.
// The owner calls next(), take(), commit() and end() on the window's thread.
class SyncDownloadJob {
public:
    // What the window's thread takes once the worker is ready.
    struct Ready {
        // The lists the owners apply themselves; the catalog and customers are left out.
        SyncPayload payload;
        std::optional<QString> cursor;  // the answer's "sync_cursor"
        CatalogDownload catalog;
        CustomersDownload customers;
        // Its transaction open, the planned rows written; the store's connection until commit.
        std::shared_ptr<SqliteDatabase> connection;
    };

    // Starts the worker on the store at `storePath`; records that cannot read their time get
    // `readTime`.
    static std::shared_ptr<SyncDownloadJob> start(QString storePath, ApiAnswerBody body,
                                                  TimePoint readTime);
    ~SyncDownloadJob();
    SyncDownloadJob(const SyncDownloadJob&) = delete;
    SyncDownloadJob& operator=(const SyncDownloadJob&) = delete;

    // Finished once the worker is ready or has failed. After giving way the worker makes a new
    // one: a take() that gives nothing is followed by another next().
    QFuture<void> next();
    // The work, which the worker holds for the window's thread until end(); null when the worker
    // gave way meanwhile. Rethrows what failed the worker.
    Ready* take();
    // Commits the taken work's transaction. Throws what the database throws.
    void commit();
    // The worker rolls back what was not committed and ends; the job does nothing more. Safe to
    // call more than once.
    void end();
    // How often the lists were planned: once, however often the store is written meanwhile,
    // unless the job was given up first.
    int plansMade();
    // How often the plan was brought up to what was stored after it.
    int refreshesMade();

    // Ends the job when it goes out of scope.
    class Ending {
    public:
        explicit Ending(std::shared_ptr<SyncDownloadJob> job) : job_(std::move(job)) {}
        ~Ending() { job_->end(); }
        Ending(const Ending&) = delete;
        Ending& operator=(const Ending&) = delete;

    private:
        std::shared_ptr<SyncDownloadJob> job_;
    };

    // How long the store must be quiet (no write waiting, none committed) before a worker that
    // gave way, or whose plan a commit overtook, begins again.
    static constexpr std::chrono::milliseconds kQuiet{50};
    // The longest the program's end waits for a worker to stop.
    static constexpr std::chrono::seconds kQuitWait{10};

private:
    enum class Phase { working, ready, taken, ended, failed };
    struct GaveWay {};

    SyncDownloadJob(QString storePath, ApiAnswerBody body, TimePoint readTime);

    void work();
    void read();
    // Null once the job was given up.
    std::optional<Ready> plan(SqliteDatabase& db);
    // On a read snapshot, or under the write lock: the plan brought up to the store, `between`
    // run every few milliseconds (it throws GaveWay to stop). The store's data_version it read.
    std::int64_t refresh(SqliteDatabase& db, Ready& planned, const std::function<void()>& between);
    // True once the job is over; false when it gave way before the window's thread took it.
    bool handOver(Ready ready, SqliteTransaction& transaction);
    void asked();
    // Between pieces of the writing: throws GaveWay when asked to.
    void checkpoint();
    bool toGiveWay();
    bool isAbandoned();
    bool isProgramEnding();
    void waitForQuiet(SqliteDatabase& db);
    // Ends the job and waits for its worker, which would otherwise outlive what it uses.
    void endBeforeQuitting();
    void fail(std::exception_ptr error);
    // Under the lock.
    void newRound();

    const QString storePath_;
    ApiAnswerBody body_;
    const TimePoint readTime_;
    SyncPayload payload_;
    std::optional<QString> cursor_;

    std::mutex mutex_;
    std::condition_variable wake_;
    Phase phase_ = Phase::working;
    bool asked_ = false;
    bool abandoned_ = false;
    bool programEnding_ = false;
    bool workerOver_ = false;
    int plans_ = 0;
    int refreshes_ = 0;
    std::chrono::steady_clock::time_point lastAsked_{};
    QPromise<void> round_;
    std::optional<Ready> ready_;
    SqliteTransaction* transaction_ = nullptr;
    std::exception_ptr failure_;
    QMetaObject::Connection quitting_;
};

}  // namespace dovrel
