#include "features/sync/application/sync_download_job.h"

#include "core/database/log_write_ahead.h"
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

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <utility>

namespace dovrel {

namespace {

// The pages the plan reads, kept at hand for the writing; taken only as pages are used. The pages
// the download changes stay in memory beyond it, whatever the catalog's size.
constexpr int kReadCacheKb = 64 * 1024;

// Copies what the download committed from the log into the store, so that the next commit of a
// sale does not. Passive: it waits for no writer. A reader that began before the commit keeps the
// pages it reads from being copied; readers are short, so it tries again until they are done.
constexpr int kCheckpointTries = 100;
constexpr std::chrono::milliseconds kCheckpointPause{10};

template <typename Stop>
void checkpointLog(SqliteDatabase& db, Stop stop) {
    try {
        for (int tries = 0; tries < kCheckpointTries && !stop(); ++tries) {
            const std::optional<DbRow> row =
                db.queryFirst(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            if (!row || row->requiredInt(QStringLiteral("checkpointed")) >=
                            row->requiredInt(QStringLiteral("log"))) {
                return;
            }
            std::this_thread::sleep_for(kCheckpointPause);
        }
        qCDebug(logSync, "readers kept part of the download's log; the next checkpoint copies it");
    } catch (const std::exception& e) {
        qCDebug(logSync, "the download's log is left to the next checkpoint: %s", e.what());
    }
}

std::int64_t dataVersion(SqliteDatabase& db) {
    const std::optional<DbRow> row = db.queryFirst(QStringLiteral("PRAGMA data_version"));
    return row ? row->requiredInt(QStringLiteral("data_version")) : 0;
}

// Whether the plan writes a list, which must then be brought up to what was stored after it.
bool writesAList(const SyncDownloadJob::Ready& ready) {
    return ready.catalog.categories || ready.catalog.products || ready.customers.customers;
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
            if (const auto running = weak.lock()) running->endBeforeQuitting();
        });
    }
    QThreadPool* pool = backgroundPool();
    pool->start([job] {
        job->work();
        const std::lock_guard lock(job->mutex_);
        job->workerOver_ = true;
        job->wake_.notify_all();
    });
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

void SyncDownloadJob::endBeforeQuitting() {
    {
        const std::lock_guard lock(mutex_);
        programEnding_ = true;
    }
    end();
    // The pool is joined only as the program's statics go, some of which the worker uses.
    std::unique_lock lock(mutex_);
    if (!wake_.wait_for(lock, kQuitWait, [this] { return workerOver_; })) {
        qCWarning(logSync, "the download's worker did not stop before the program's end");
    }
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
    if (toGiveWay()) throw GaveWay{};
}

bool SyncDownloadJob::toGiveWay() {
    const std::lock_guard lock(mutex_);
    return asked_ || abandoned_;
}

bool SyncDownloadJob::isAbandoned() {
    const std::lock_guard lock(mutex_);
    return abandoned_;
}

bool SyncDownloadJob::isProgramEnding() {
    const std::lock_guard lock(mutex_);
    return programEnding_;
}

void SyncDownloadJob::waitForQuiet(SqliteDatabase& db) {
    for (std::int64_t version = dataVersion(db);;) {
        {
            std::unique_lock lock(mutex_);
            if (wake_.wait_for(lock, kQuiet, [this] { return abandoned_; })) return;
            if (std::chrono::steady_clock::now() - lastAsked_ < kQuiet) continue;
        }
        // No write waited for the lock meanwhile, and none was committed.
        const std::int64_t now = dataVersion(db);
        if (now == version) break;
        version = now;
    }
    const std::lock_guard lock(mutex_);
    asked_ = false;
}

void SyncDownloadJob::read() {
    const nlohmann::ordered_json answer = ApiClient::readObjectBody(body_);
    body_ = ApiAnswerBody{};
    payload_ = readSyncPayload(answer, readTime_);
    cursor_ = LenientJson::text(answer, "sync_cursor");
}

std::optional<SyncDownloadJob::Ready> SyncDownloadJob::plan(SqliteDatabase& db) {
    Ready ready;
    ready.payload = payload_;
    ready.cursor = cursor_;
    ready.payload.categories.reset();
    ready.payload.products.reset();
    ready.payload.customers.reset();
    // Each step may take a good part of a second: one left undone ends the job sooner.
    if (isAbandoned()) return std::nullopt;
    ready.catalog = planCatalogDownload(db, payload_.categories, payload_.products);
    if (payload_.customers) {
        if (isAbandoned()) return std::nullopt;
        const QSet<QString> unconfirmed = unconfirmedCustomerIds(db);
        if (isAbandoned()) return std::nullopt;
        ready.customers = planCustomersDownload(db, *payload_.customers, unconfirmed);
    }
    if (isAbandoned()) return std::nullopt;
    // List by list: one that differs is stored whole and published as stored; one the same as
    // the store is neither written nor published, even when the store changes before the write:
    // what was stored after the answer was read is newer than the answer.
    ready.catalog.writeWhole();
    ready.customers.writeWhole();
    ready.customers.keepLookups();
    const std::lock_guard lock(mutex_);
    ++plans_;
    return ready;
}

std::int64_t SyncDownloadJob::refresh(SqliteDatabase& db, Ready& planned,
                                      const std::function<void()>& between) {
    // Under the write lock it joins the download's transaction.
    const SqliteReadSnapshot snapshot(db);
    // The moment is fixed by the first read.
    db.queryFirst(QStringLiteral("SELECT count(*) AS n FROM sqlite_master"));
    const std::int64_t version = dataVersion(db);
    refreshCatalogDownload(db, planned.catalog, payload_.categories, payload_.products, between);
    if (payload_.customers && planned.customers.customers) {
        between();
        const QSet<QString> unconfirmed = unconfirmedCustomerIds(db);
        between();
        refreshCustomersDownload(db, planned.customers, *payload_.customers, unconfirmed,
                                 between);
    }
    const std::lock_guard lock(mutex_);
    ++refreshes_;
    return version;
}

int SyncDownloadJob::plansMade() {
    const std::lock_guard lock(mutex_);
    return plans_;
}

int SyncDownloadJob::refreshesMade() {
    const std::lock_guard lock(mutex_);
    return refreshes_;
}

void SyncDownloadJob::work() {
    try {
        read();
        if (isAbandoned()) return;
        const std::shared_ptr<SqliteDatabase> db = SqliteDatabase::open(storePath_);
        // It writes the server's records, which the store's branch gate lets through; the
        // window's writes that join its transaction are the download's too.
        db->setWritesDownload(true);
        // Registered for the whole job, but only while it writes do the store's other commits
        // leave the log's checkpoint to it: copied as usual while it plans or waits, the log
        // does not grow with the commits of a busy counter.
        WriteGiveWay giveWay(*db, [this] { asked(); });
        giveWay.setWriting(false);
        // The rewritten rows stay in memory until they are written ahead whole, so that the
        // commit, made on the window's thread, has only its own pages left to log; it leaves the
        // checkpoint to this worker.
        db->exec(QStringLiteral("PRAGMA cache_size=-%1; PRAGMA wal_autocheckpoint=0")
                     .arg(kReadCacheKb));
        keepChangesUntilWriteAhead(*db);
        // Planned once, while the store is not locked: a plan made under the lock would keep a
        // sale waiting for the whole of it. What others store meanwhile is read again under the
        // lock, only as far as the plan keeps it (the records made here, the customers whose
        // sales the server has not taken yet), so that a busy counter does not keep it out.
        std::optional<Ready> planned;
        std::int64_t version = 0;
        {
            const SqliteReadSnapshot snapshot(*db);
            // The moment is fixed by the first read.
            db->queryFirst(QStringLiteral("SELECT count(*) AS n FROM sqlite_master"));
            version = dataVersion(*db);
            planned = plan(*db);
        }
        if (!planned) return;
        // A plan that writes no list leaves what was stored since as it is: it is newer than
        // the server's lists, which were the same as the store's.
        const bool keepsUp = writesAList(*planned);
        // The store's version the plan is brought up to; none while a catch-up was stopped
        // midway.
        std::optional<std::int64_t> upTo = version;
        const auto behind = [&] { return keepsUp && (!upTo || dataVersion(*db) != *upTo); };
        for (;;) {
            // Brought up to the store before the lock is taken, however long that takes: under
            // the lock a sale waits for no more than a piece of the writing.
            if (behind()) {
                upTo.reset();
                try {
                    upTo = refresh(*db, *planned, [this] {
                        if (isAbandoned()) throw GaveWay{};
                    });
                } catch (const GaveWay&) {
                    return;
                }
                // Before the lock; a catch-up under it leaves them to the window's thread.
                planned->customers.keepLookups();
            }
            giveWay.setWriting(true);
            std::optional<SqliteTransaction> transaction(std::in_place, *db);
            {
                // Asks heard before the lock was taken were for another writer's.
                const std::lock_guard lock(mutex_);
                asked_ = false;
            }
            try {
                const auto between = [this] { checkpoint(); };
                // Written since the plan was brought up to the store. Caught up again here, where
                // nothing more can come in, in pieces that give way to a waiting sale: a counter
                // that commits more often than a catch-up takes does not keep the download out.
                if (behind()) {
                    upTo.reset();
                    upTo = refresh(*db, *planned, between);
                }
                Ready ready = *planned;
                writeCatalogDownload(*db, ready.catalog, between);
                writeCustomersDownload(*db, ready.customers, between);
                if (!db->writeAhead([this] { return toGiveWay(); })) throw GaveWay{};
                ready.connection = db;
                if (handOver(std::move(ready), *transaction)) {
                    const bool committed = !db->inTransaction();
                    transaction.reset();
                    // The screens hold the lists alone from here: their next change, at the
                    // counter, copies no list this worker still shares.
                    planned.reset();
                    payload_ = SyncPayload{};
                    if (committed) checkpointLog(*db, [this] { return isProgramEnding(); });
                    return;
                }
            } catch (const GaveWay&) {
            }
            transaction.reset();
            giveWay.setWriting(false);
            giveWay.gaveWay();
            if (isAbandoned()) return;
            qCDebug(logSync, "the download gave way to another write and begins again");
            waitForQuiet(*db);
            if (isAbandoned()) return;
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
