#include "features/sync/application/sync_download_job.h"

#include "core/database/sqlite_database.h"
#include "core/database/sqlite_read_snapshot.h"
#include "core/database/sqlite_transaction.h"
#include "core/database/write_give_way.h"
#include "core/services/background_pool.h"
#include "core/utils/lenient_json.h"
#include "features/sync/data/sync_payload_reader.h"
#include "features/sync/data/unconfirmed_customers.h"
#include "features/sync/sync_log.h"

#include <QCoreApplication>
#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace dovrel {

namespace {

// Enough for the pages a download of 50,000 products and 20,000 customers changes, so that none
// is spilled to the log before the transaction is written ahead; taken only as pages are used.
constexpr int kWriteCacheKb = 64 * 1024;

// Copies what the download committed from the log into the store, so that the next commit of a
// sale does not. Passive: it waits for no reader or writer; what it leaves the next does.
void checkpointLog(SqliteDatabase& db) {
    try {
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    } catch (const std::exception& e) {
        qCDebug(logSync, "the download's log is left to the next checkpoint: %s", e.what());
    }
}

std::int64_t dataVersion(SqliteDatabase& db) {
    const std::optional<DbRow> row = db.queryFirst(QStringLiteral("PRAGMA data_version"));
    return row ? row->requiredInt(QStringLiteral("data_version")) : 0;
}

}  // namespace

SyncDownloadJob::SyncDownloadJob(QString storePath, ApiAnswerBody body, TimePoint readTime)
    : storePath_(std::move(storePath)), body_(std::move(body)), readTime_(readTime) {
    round_.start();
}

SyncDownloadJob::~SyncDownloadJob() = default;

std::shared_ptr<SyncDownloadJob> SyncDownloadJob::start(QString storePath, ApiAnswerBody body,
                                                        TimePoint readTime) {
    std::shared_ptr<SyncDownloadJob> job(
        new SyncDownloadJob(std::move(storePath), std::move(body), readTime));
    // A worker waiting for the window's thread would hold the program's end.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        const std::weak_ptr<SyncDownloadJob> weak = job;
        job->quitting_ = QObject::connect(app, &QCoreApplication::aboutToQuit, app, [weak] {
            if (const auto running = weak.lock()) running->end();
        });
    }
    QThreadPool* pool = backgroundPool();
    pool->start([job] { job->work(); });
    return job;
}

QFuture<void> SyncDownloadJob::next() {
    const std::lock_guard lock(mutex_);
    return round_.future();
}

SyncDownloadJob::Ready* SyncDownloadJob::take() {
    std::lock_guard lock(mutex_);
    if (failure_) std::rethrow_exception(failure_);
    if (phase_ != Phase::ready) return nullptr;
    phase_ = Phase::taken;
    wake_.notify_all();
    return &*ready_;
}

void SyncDownloadJob::commit() {
    SqliteTransaction* transaction = nullptr;
    {
        const std::lock_guard lock(mutex_);
        if (phase_ != Phase::taken) throw std::logic_error("only taken work is committed");
        transaction = transaction_;
    }
    // The worker waits for end() meanwhile: its transaction is still there.
    transaction->commit();
}

void SyncDownloadJob::end() {
    {
        const std::lock_guard lock(mutex_);
        if (phase_ == Phase::taken) {
            phase_ = Phase::ended;
            // The connection goes with the worker; the work's lists may stay with the caller.
            if (ready_) ready_->connection.reset();
        }
        abandoned_ = true;
        wake_.notify_all();
    }
    QObject::disconnect(quitting_);
}

void SyncDownloadJob::newRound() {
    round_.finish();
    round_ = QPromise<void>();
    round_.start();
}

void SyncDownloadJob::fail(std::exception_ptr error) {
    const std::lock_guard lock(mutex_);
    failure_ = std::move(error);
    phase_ = Phase::failed;
    round_.finish();
}

void SyncDownloadJob::asked() {
    {
        const std::lock_guard lock(mutex_);
        if (phase_ == Phase::taken || phase_ == Phase::ended) return;
        asked_ = true;
        lastAsked_ = std::chrono::steady_clock::now();
    }
    wake_.notify_all();
}

void SyncDownloadJob::checkpoint() {
    const std::lock_guard lock(mutex_);
    if (asked_ || abandoned_) throw GaveWay{};
}

void SyncDownloadJob::waitForQuiet() {
    std::unique_lock lock(mutex_);
    while (!abandoned_) {
        const auto since = std::chrono::steady_clock::now() - lastAsked_;
        if (since >= kQuiet) break;
        wake_.wait_for(lock, kQuiet - since);
    }
    asked_ = false;
}

void SyncDownloadJob::read() {
    const nlohmann::ordered_json answer = ApiClient::readObjectBody(body_);
    body_ = ApiAnswerBody{};
    payload_ = readSyncPayload(answer, readTime_);
    cursor_ = LenientJson::text(answer, "sync_cursor");
}

SyncDownloadJob::Ready SyncDownloadJob::plan(SqliteDatabase& db) {
    Ready ready;
    ready.payload = payload_;
    ready.cursor = cursor_;
    ready.payload.categories.reset();
    ready.payload.products.reset();
    ready.payload.customers.reset();
    ready.catalog = planCatalogDownload(db, payload_.categories, payload_.products);
    if (payload_.customers) {
        ready.customers =
            planCustomersDownload(db, *payload_.customers, unconfirmedCustomerIds(db));
    }
    // All of it or none: a download the same as the store writes nothing, one that differs
    // anywhere stores every list it brings.
    if (ready.catalog.changes() || ready.customers.changes()) {
        ready.catalog.writeWhole();
        if (payload_.customers) ready.customers.writeWhole();
    }
    return ready;
}

void SyncDownloadJob::work() {
    try {
        read();
        const std::shared_ptr<SqliteDatabase> db = SqliteDatabase::open(storePath_);
        WriteGiveWay giveWay(*db, [this] { asked(); });
        // The rewritten rows stay in memory until they are written ahead whole (see
        // writeAhead); the commit, made on the window's thread, and the store's other commits
        // while this worker is registered leave the log's checkpoint to it.
        db->exec(QStringLiteral("PRAGMA cache_size=-%1; PRAGMA wal_autocheckpoint=0")
                     .arg(kWriteCacheKb));
        // Planned while the store is not locked, however often others write meanwhile: a plan
        // made under the lock would keep a sale waiting for the whole of it.
        for (;;) {
            {
                const std::lock_guard lock(mutex_);
                if (abandoned_) return;
            }
            std::optional<Ready> ready;
            std::int64_t version = 0;
            {
                const SqliteReadSnapshot snapshot(*db);
                // The moment is fixed by the first read.
                db->queryFirst(QStringLiteral("SELECT count(*) AS n FROM sqlite_master"));
                version = dataVersion(*db);
                ready = plan(*db);
            }
            std::optional<SqliteTransaction> transaction(std::in_place, *db);
            {
                // Asks heard before the lock was taken were for another writer's.
                const std::lock_guard lock(mutex_);
                asked_ = false;
            }
            // Something was committed since the plan's reads: planned again.
            if (dataVersion(*db) != version) continue;
            try {
                const auto between = [this] { checkpoint(); };
                writeCatalogDownload(*db, ready->catalog, between);
                writeCustomersDownload(*db, ready->customers, between);
                db->writeAhead();
                ready->connection = db;
                if (handOver(std::move(*ready), *transaction)) {
                    const bool committed = !db->inTransaction();
                    transaction.reset();
                    if (committed) checkpointLog(*db);
                    return;
                }
            } catch (const GaveWay&) {
            }
            transaction.reset();
            giveWay.gaveWay();
            qCDebug(logSync, "the download gave way to another write and begins again");
            waitForQuiet();
        }
    } catch (...) {
        fail(std::current_exception());
    }
}

bool SyncDownloadJob::handOver(Ready ready, SqliteTransaction& transaction) {
    std::unique_lock lock(mutex_);
    if (abandoned_) return true;
    if (asked_) return false;
    ready_ = std::move(ready);
    transaction_ = &transaction;
    phase_ = Phase::ready;
    round_.finish();
    wake_.wait(lock, [this] { return phase_ != Phase::ready || asked_ || abandoned_; });
    if (phase_ == Phase::ready) {
        // Not taken: given up, or another write waits for the lock.
        transaction_ = nullptr;
        ready_.reset();
        phase_ = Phase::working;
        newRound();
        return abandoned_;
    }
    // Taken: the window's thread commits, or not, and ends.
    wake_.wait(lock, [this] { return phase_ == Phase::ended || abandoned_; });
    transaction_ = nullptr;
    ready_.reset();
    return true;
}

}  // namespace dovrel
