/*
 * Runs a sync from the call to the report: one entry coroutine admits a run or makes the caller
 * wait for the one going on, the waiting data is pushed, then the server's data is fetched and
 * stored with its cursor. Two results are kept in step: the keys in the store's sync state, which
 * outlive the program, and the state in memory that listeners see. Each suspension may outlast the
 * open store, so the code after a wait checks that the controller still belongs to it before
 * touching members. Errors become texts in the report and the state, and an answer that ends the
 * session goes to the authentication controller.
 */
#include "features/sync/application/sync_controller.h"

#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/database/unsynced_transaction.h"
#include "features/auth/application/auth_providers.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/utils/lenient_json.h"
#include "features/sync/application/sync_providers.h"
#include "features/sync/application/sync_failure.h"
#include "features/sync/application/sync_download_job.h"
#include "features/sync/application/sync_payload_applier.h"
#include "features/sync/application/sync_run_gate.h"
#include "features/sync/application/sync_session_rules.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/sync/data/sync_api_service.h"
#include "features/sync/data/sync_payload_reader.h"
#include "features/sync/sync_log.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"

#include <QDebug>

#include <QCoroFuture>

#include <exception>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

// These keys are what a later start reads back. If one changes, restore() no longer finds the
// stored value: without the cursor key, for example, the cursor starts as the empty text.
const QString kCursorKey = QStringLiteral("cursor");
const QString kLastSyncAtKey = QStringLiteral("last_sync_at");
const QString kLastSyncErrorKey = QStringLiteral("last_sync_error");

// updateSyncMeta() stores "no error" as an empty text, so an empty value has to read back as none,
// or a successful sync would be restored as a failure without words.
std::optional<QString> nonEmpty(std::optional<QString> text) {
    if (text && text->isEmpty()) return std::nullopt;
    return text;
}

}  // namespace

// The scope key is taken once, at construction, and later compared with the open store's key by
// alive(). It is read through database(), so container_ must stay declared before scopeKey_.
SyncController::SyncController(ProviderContainer& container)
    : container_(container), scopeKey_(database().operationalScopeKey()) {
    restore();
}

SyncController::~SyncController() = default;

// Reads all three keys before setting anything, so a failure at the last one does not leave a half
// restored state.
void SyncController::restore() {
    LocalDatabaseService& db = database();
    QString cursor;
    std::optional<QString> lastSyncText;
    std::optional<QString> lastError;
    try {
        cursor = db.getSyncState(kCursorKey).value_or(QString());
        lastSyncText = nonEmpty(db.getSyncState(kLastSyncAtKey));
        lastError = nonEmpty(db.getSyncState(kLastSyncErrorKey));
    } catch (const std::exception& e) {
        // Starts from the initial state; the next successful exchange writes the keys again.
        qCWarning(logSync, "the sync state could not be restored: %s", e.what());
        return;
    }
    // Either trace counts as an earlier sync. A bootstrap answered without a cursor stores ""
    // together with a time, and must still count as synced.
    const bool syncedBefore = !cursor.isEmpty() || lastSyncText.has_value();
    SyncState restored;
    restored.status = SyncSessionRules::idleStatus(session(), offline(), syncedBefore);
    restored.cursor = cursor;
    restored.lastSyncAt = lastSyncText ? parseIso(*lastSyncText) : std::nullopt;
    restored.lastError = lastError;
    setState(std::move(restored));
}

// The pointer is tested first because it turns null once the controller is destroyed. A controller
// that still exists while another store is open is refused too. After false, callers leave without
// touching members, since database() would then reach the wrong store.
bool SyncController::alive(const QPointer<SyncController>& self) {
    return self && self->database().operationalScopeKey() == self->scopeKey_;
}

std::optional<AuthSession> SyncController::session() const {
    return container_.read(authSessionProvider).state();
}

bool SyncController::offline() const { return container_.read(offlineModeProvider).state(); }

bool SyncController::mayStartSync() const {
    return container_.read(permissionAccessProvider).state().can(PermissionKeys::syncAccess);
}

// Looked up anew on each call, so it gives the store that is open now, not the one this controller
// was made for. Code resumed after a wait needs alive() first.
LocalDatabaseService& SyncController::database() const {
    return *container_.read(localDatabaseProvider);
}

// Changes the list in memory only; the caller marks the same jobs in the store. When the queue's
// provider does not exist there is no list to follow, and nothing is lost by skipping it.
void SyncController::showQueueMarked(const QStringList& ids, SyncQueueStatus status, TimePoint at,
                                     const std::optional<QString>& errorMessage,
                                     bool incrementRetry) {
    if (container_.exists(offlineSyncQueueProvider)) {
        container_.read(offlineSyncQueueProvider)
            .showMarked(ids, status, at, errorMessage, incrementRetry);
    }
}

// Entry points.

QCoro::Task<SyncRunReport> SyncController::bootstrap(Trigger trigger) {
    SyncRunReport report = co_await start(Run::bootstrap, trigger);
    co_return report;
}

QCoro::Task<SyncRunReport> SyncController::pullIncremental() {
    SyncRunReport report = co_await start(Run::pull, Trigger::user);
    co_return report;
}

// A call that joined another run gets that run's count: during a bootstrap whose push confirmed 4
// items, this returns 4.
QCoro::Task<int> SyncController::pushPendingSales() {
    const SyncRunReport report = co_await start(Run::push, Trigger::user);
    co_return report.push == SyncRunReport::Push::sent ? report.itemsConfirmed : 0;
}

QCoro::Task<SyncRunReport> SyncController::bootstrapAndPull() {
    SyncRunReport report = co_await start(Run::bootstrapAndPull, Trigger::user);
    co_return report;
}

// Admits, joins or performs a run. The permission is checked before joining, so a user without it
// is refused even while a run goes on.
QCoro::Task<SyncRunReport> SyncController::start(Run run, Trigger trigger) {
    if (trigger == Trigger::user && !mayStartSync()) {
        showStatus(state().status, notAllowedMessage);
        co_return SyncRunReport{.refused = notAllowedMessage};
    }
    // The local copy keeps the gate alive, as the run clears gate_ before opening it. After the
    // wait only the gate is read, not the controller, which may be gone by then.
    if (gate_) {
        const std::shared_ptr<SyncRunGate> running = gate_;
        co_await SyncRunGate::Waiter(running);
        co_return running->report;
    }
    QPointer<SyncController> self(this);
    const auto gate = std::make_shared<SyncRunGate>();
    gate_ = gate;
    SyncRunReport report;
    // perform() fills the report by reference as it goes, so what was recorded before an exception
    // stays in it.
    try {
        co_await perform(run, report);
    } catch (const std::exception& e) {
        // A database that failed while the run read or marked its data: said, not thrown.
        const SyncFailure failure = SyncFailure::of(std::current_exception());
        qCWarning(logSync, "a sync run failed: %s", e.what());
        report.downloadFailure = failure.text;
        if (alive(self)) markFailure(failure.text);
    }
    // The order matters: gate_ is cleared first so that a caller resumed by the opening can start
    // a new run, and the report is stored before open() because the waiters read it. The local
    // gate makes this work even when the controller is gone.
    if (self) self->gate_.reset();
    gate->report = report;
    gate->open();
    co_return report;
}

// Orders the exchanges of a run: the push, then the downloads, then the failure that must remain
// visible at the end.
QCoro::Task<> SyncController::perform(Run run, SyncRunReport& report) {
    QPointer<SyncController> self(this);
    const std::optional<AuthSession> current = session();
    const bool mayPush =
        !SyncSessionRules::availabilityError(SyncExchange::push, current, offline());
    // A run that is only a push goes in even when unavailable, so that push() records the refusal.
    // Before a download an unavailable push is skipped instead: its refusal would land in
    // report.refused and be taken for the download's.
    if (run == Run::push || mayPush) {
        co_await push(report);
        if (!alive(self) || run == Run::push) co_return;
    }
    switch (run) {
        case Run::push: co_return;
        case Run::bootstrap: co_await download(SyncExchange::bootstrap, report); break;
        case Run::pull: co_await download(SyncExchange::pull, report); break;
        case Run::bootstrapAndPull:
            co_await download(SyncExchange::bootstrap, report);
            // The pull continues from the cursor the bootstrap stored, so it makes sense only
            // after a bootstrap that succeeded.
            if (!alive(self) || report.downloadFailure || report.refused) co_return;
            co_await download(SyncExchange::pull, report);
            break;
    }
    // Example: the push fails and the pull succeeds. The pull leaves the state ready with a new
    // time and cursor; marking the failure turns the status to failed and brings the text back,
    // while time and cursor stay.
    if (!alive(self) || report.downloadFailure || report.refused) co_return;
    // The download cleared the push's failure from the state; it still stands.
    if (report.pushFailure) {
        markFailure(*report.pushFailure);
    } else if (report.usersWithheld) {
        markFailure(SyncRunReport::usersWithheldMessage);
    }
}

// Exchanges.

QCoro::Task<> SyncController::download(SyncExchange exchange, SyncRunReport& report) {
    // The session is read again for each exchange, because the push or download before it waited
    // on the network and the user may have signed out or gone offline meanwhile.
    const std::optional<AuthSession> current = session();
    if (auto message = SyncSessionRules::availabilityError(exchange, current, offline())) {
        setUnavailable(*message);
        report.refused = *message;
        co_return;
    }
    report.downloadTried = true;
    QPointer<SyncController> self(this);
    showStatus(SyncRuntimeStatus::syncing);
    const ApiClient& client = container_.read(apiClientProvider);
    // With an open database file the reading and the big lists go to a worker; the path below does
    // the same work on this thread.
    if (const std::shared_ptr<SqliteDatabase> store = database().operationalDatabase()) {
        co_await downloadOffThread(exchange, store->path(), client, current, report);
        co_return;
    }
    QCoro::Task<Json> request = exchange == SyncExchange::bootstrap
                                    ? SyncApiService::bootstrap(client)
                                    : SyncApiService::pull(client, state().cursor);
    std::exception_ptr error;
    try {
        const Json answer = co_await std::move(request);
        // An answer that arrives after a store switch is dropped before its data can reach the
        // other store.
        if (!alive(self)) co_return;
        const TimePoint now = platform().clock->now();
        // Read whole before anything is written: a bad answer changes nothing.
        const SyncPayload payload = readSyncPayload(answer, now);
        const QString cursor =
            cursorAfter(exchange, LenientJson::text(answer, "sync_cursor"));
        // The data and the cursor that names them are stored together or not at all.
        applySyncPayload(container_, payload, [&] { updateSyncMeta(cursor, now); });
        // Shown after the storing has succeeded, so the cursor in memory does not run ahead of the
        // stored one.
        showSynced(now, cursor);
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    // Errors of the request, the reading and the storing all arrive here. For a controller that
    // was replaced they are dropped, and the report stays without a failure.
    if (!alive(self)) co_return;
    downloadFailed(error, report, current);
}

QCoro::Task<> SyncController::downloadOffThread(SyncExchange exchange, QString storePath,
                                                const ApiClient& client,
                                                std::optional<AuthSession> current,
                                                SyncRunReport& report) {
    // The path and the session are parameters by value because they must survive the suspensions
    // in this coroutine's frame; the client and the report are references and have to outlive it.
    QPointer<SyncController> self(this);
    QCoro::Task<ApiAnswerBody> request = exchange == SyncExchange::bootstrap
                                             ? SyncApiService::bootstrapBody(client)
                                             : SyncApiService::pullBody(client, state().cursor);
    std::exception_ptr error;
    try {
        ApiAnswerBody body = co_await std::move(request);
        if (!alive(self)) co_return;
        const TimePoint now = platform().clock->now();
        // Read whole on the worker before anything is written: a bad answer changes nothing.
        const std::shared_ptr<SyncDownloadJob> job =
            SyncDownloadJob::start(std::move(storePath), std::move(body), now);
        // Once its work is taken, the worker keeps its write transaction open until the job is
        // ended. Each way out of this block therefore has to end it: success, a replaced
        // controller or an exception.
        const SyncDownloadJob::Ending ending(job);
        // Each pass waits for one round of the worker. take() returns null when the work was
        // withdrawn before it was taken, and next() then gives the new round's future. A worker's
        // failure is rethrown by take() and ends in the catch below.
        for (;;) {
            co_await job->next();
            if (!alive(self)) co_return;
            SyncDownloadJob::Ready* ready = job->take();
            // The worker gave way to another write: it plans again.
            if (ready == nullptr) continue;
            const QString cursor = cursorAfter(exchange, ready->cursor);
            // The data and the cursor that names them are stored together or not at all.
            applySyncDownload(
                container_, *ready, [&] { updateSyncMeta(cursor, now); },
                [&] { job->commit(); });
            showSynced(now, cursor);
            co_return;
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive(self)) co_return;
    downloadFailed(error, report, current);
}

QString SyncController::cursorAfter(SyncExchange exchange,
                                   const std::optional<QString>& answered) const {
    // With "c5" stored and no cursor in the answer, a pull stores "c5" again, while a bootstrap
    // stores "". An answered empty text is taken as it is.
    if (answered) return *answered;
    // A bootstrap without a cursor starts over; a pull without one keeps it.
    return exchange == SyncExchange::bootstrap ? QString() : state().cursor;
}

void SyncController::downloadFailed(std::exception_ptr error, SyncRunReport& report,
                                    const std::optional<AuthSession>& current) {
    const SyncFailure failure = SyncFailure::of(error);
    report.downloadFailure = failure.text;
    handleFailure(failure, current);
}

QCoro::Task<> SyncController::push(SyncRunReport& report) {
    // Push in four steps: read and mark the jobs, send them, settle each by the answer, then
    // record the result. Kept for handleFailure(), which needs to know whether the exchange began
    // with a session.
    const std::optional<AuthSession> current = session();
    if (auto message =
            SyncSessionRules::availabilityError(SyncExchange::push, current, offline())) {
        setUnavailable(*message);
        report.refused = *message;
        co_return;
    }
    QPointer<SyncController> self(this);
    LocalDatabaseService& db = database();
    SyncPushBatch batch;
    QStringList unread;
    // A push that ends before its request is sent: nothing left the store.
    const auto pushFailed = [&](std::exception_ptr error) {
        const SyncFailure failure = SyncFailure::of(error);
        report.push = SyncRunReport::Push::failed;
        report.pushFailure = failure.text;
        markFailure(failure.text);
    };
    const TimePoint markedAt = platform().clock->now();
    try {
        // The jobs are read and marked in one transaction, so the mark finds exactly the jobs
        // read; should it fail, nothing is marked or sent. A mark lost in a power cut leaves them
        // waiting as before, sent again under their keys: its commit does not wait for the disk.
        runInUnsyncedOperationalTransaction(db, [&](SqliteDatabase&) {
            OutgoingJobs waiting = fetchOutgoingJobs(db, SyncApiService::pushSalesOpening());
            unread = std::move(waiting.unreadable);
            batch = SyncPushBatch::collect(
                std::move(waiting), db.loadOfflineEvents(),
                db.loadPosSettings(
                    {QStringLiteral("user_roles_records"), QStringLiteral("users_records")}));
            // A batch may hold only events, payments, users or roles; then there are no jobs to
            // mark.
            if (!batch.jobIds.isEmpty()) markWaitingJobsSyncing(db, markedAt, unread);
        });
    } catch (...) {
        // Nothing was marked: whatever waits stays as it was.
        pushFailed(std::current_exception());
        co_return;
    }
    // Recorded before the check for an empty batch, so the report tells what waited even when
    // nothing is sent.
    report.usersWithheld = batch.usersWithheld;
    report.salesWaited = !batch.jobIds.isEmpty();
    report.paymentsWaited = !batch.debtPayments.empty();
    report.usersWaited = !batch.roles.empty() || !batch.users.empty();
    // With nothing to send, the ready status clears the shown error but keeps the last sync time,
    // since no exchange took place. Withheld users still count as a failure, and the report does
    // not then claim that nothing waited.
    if (batch.isEmpty()) {
        if (batch.usersWithheld) {
            markFailure(SyncRunReport::usersWithheldMessage);
        } else {
            report.push = SyncRunReport::Push::nothingWaited;
            showStatus(SyncRuntimeStatus::ready);
        }
        co_return;
    }
    showStatus(SyncRuntimeStatus::syncing);
    const QStringList sent = batch.jobIds;
    try {
        if (container_.exists(offlineSyncQueueProvider)) {
            container_.read(offlineSyncQueueProvider).showPushed(sent, unread, markedAt);
        }
    } catch (...) {
        pushFailed(std::current_exception());
        co_return;
    }

    std::exception_ptr error;
    try {
        QCoro::Task<Json> request =
            SyncApiService::pushSales(container_.read(apiClientProvider), batch);
        const Json answer = co_await std::move(request);
        // Left as sent: the next push sends them again under the same keys.
        if (!alive(self)) co_return;
        const QSet<QString> synced = SyncApiService::syncedIds(answer);
        QStringList confirmed;
        QStringList unconfirmed;
        // Example: a, b and c were sent and the answer names a and c. Those two become synced; b
        // becomes failed with its retry count raised.
        for (const QString& id : sent) (synced.contains(id) ? confirmed : unconfirmed) << id;
        const TimePoint at = platform().clock->now();
        // One transaction for the marks and the deletion: if it fails, the events are still there
        // and the catch below marks the sent jobs failed, so both can go out again.
        db.runInOperationalTransaction([&](SqliteDatabase&) {
            markJobsStatus(db, confirmed, SyncQueueStatus::synced, at);
            markJobsStatus(db, unconfirmed, SyncQueueStatus::failed, at, unconfirmedMessage, true);
            // Only now that the server has answered.
            db.deleteOfflineEvents(batch.eventIds);
        });
        showQueueMarked(confirmed, SyncQueueStatus::synced, at);
        showQueueMarked(unconfirmed, SyncQueueStatus::failed, at, unconfirmedMessage, true);
        report.push = SyncRunReport::Push::sent;
        report.salesSent = static_cast<int>(sent.size());
        report.salesConfirmed = static_cast<int>(confirmed.size());
        report.otherSent = static_cast<int>(batch.eventIds.size());
        // Counts the ids the server named plus the events sent, which count as confirmed once it
        // has answered: 3 ids and 2 events give 5. The named ids need not all be sales from this
        // batch, so this can exceed salesConfirmed.
        report.itemsConfirmed = static_cast<int>(synced.size() + batch.eventIds.size());
        const TimePoint now = platform().clock->now();
        // A push brings no cursor, so the current one is written back unchanged; only the time and
        // the cleared error are new.
        updateSyncMeta(state().cursor, now);
        showSynced(now, state().cursor);
        // Must follow showSynced(), which clears the error.
        if (batch.usersWithheld) markFailure(SyncRunReport::usersWithheldMessage);
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive(self)) co_return;
    const SyncFailure failure = SyncFailure::of(error);
    report.push = SyncRunReport::Push::failed;
    report.pushFailure = failure.text;
    const TimePoint at = platform().clock->now();
    // Without a usable answer no job can be told apart from another, so all that were sent become
    // failed. The events were not deleted and remain for the next push.
    markJobsStatus(db, sent, SyncQueueStatus::failed, at, failure.text, true);
    showQueueMarked(sent, SyncQueueStatus::failed, at, failure.text, true);
    handleFailure(failure, current);
}

// Outcomes.

void SyncController::setUnavailable(const QString& message) {
    // A text that cannot be stored is only logged; the user still sees it through the state.
    // Unlike a failed exchange, this can end in the offline status.
    try {
        database().setSyncState(kLastSyncErrorKey, message);
    } catch (const std::exception& e) {
        qCWarning(logSync, "the sync error could not be stored: %s", e.what());
    }
    const auto status = offline() ? SyncRuntimeStatus::offline : SyncRuntimeStatus::failed;
    showStatus(status, message);
}

void SyncController::handleFailure(const SyncFailure& failure,
                                   const std::optional<AuthSession>& startedWith) {
    // Only a server's error can end a session, and only one the exchange began with. Which answers
    // do so is decided by the session rules; others are marked as ordinary failures. Once the
    // session is invalidated nothing here may be touched, hence the immediate return.
    if (failure.fromServer && startedWith) {
        if (auto message =
                SyncSessionRules::sessionEndingMessage(failure.statusCode, failure.text)) {
            // The store switch that follows replaces this controller.
            container_.read(authControllerProvider).invalidateSession(*message);
            return;
        }
    }
    markFailure(failure.text);
}

void SyncController::markFailure(const QString& text) {
    // Stored as well as shown, so that restore() finds the text at the next start. It touches
    // neither the cursor nor the last sync time.
    try {
        database().setSyncState(kLastSyncErrorKey, text);
    } catch (const std::exception& e) {
        qCWarning(logSync, "the sync error could not be stored: %s", e.what());
    }
    showStatus(SyncRuntimeStatus::failed, text);
}

void SyncController::showStatus(SyncRuntimeStatus status, std::optional<QString> error) {
    // The values follow the field order of SyncState: status, time, error, cursor. Time and cursor
    // are copied from the current state, so a failure does not lose the place the next pull starts
    // from.
    setState(SyncState{status, state().lastSyncAt, std::move(error), state().cursor});
}

void SyncController::showSynced(TimePoint at, const QString& cursor) {
    setState(SyncState{SyncRuntimeStatus::ready, at, std::nullopt, cursor});
}

// Three separate writes, which become one with the data only inside a caller's transaction.
// Downloads pass this function as a callback for that reason; the push calls it after its own
// transaction is over.
void SyncController::updateSyncMeta(const QString& cursor, TimePoint now) {
    LocalDatabaseService& db = database();
    db.setSyncState(kCursorKey, cursor);
    db.setSyncState(kLastSyncAtKey, toIsoLocal(now));
    db.setSyncState(kLastSyncErrorKey, QString());
}

}  // namespace dovrel
