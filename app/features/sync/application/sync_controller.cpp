#include "features/sync/application/sync_controller.h"

#include "core/database/local_database_provider.h"
#include "features/auth/application/api_client_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/utils/lenient_json.h"
#include "features/auth/application/auth_provider.h"
#include "features/auth/application/auth_session_provider.h"
#include "features/sync/application/offline_mode_provider.h"
#include "features/sync/application/offline_sync_queue_provider.h"
#include "features/sync/application/sync_failure.h"
#include "features/sync/application/sync_payload_applier.h"
#include "features/sync/application/sync_run_gate.h"
#include "features/sync/application/sync_session_rules.h"
#include "features/sync/data/sync_api_service.h"
#include "features/sync/data/sync_payload_reader.h"
#include "features/users/application/permission_access_provider.h"
#include "features/users/domain/permission_keys.h"

#include <QDebug>

#include <exception>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

const QString kCursorKey = QStringLiteral("cursor");
const QString kLastSyncAtKey = QStringLiteral("last_sync_at");
const QString kLastSyncErrorKey = QStringLiteral("last_sync_error");

std::optional<QString> nonEmpty(std::optional<QString> text) {
    if (text && text->isEmpty()) return std::nullopt;
    return text;
}

}  // namespace

SyncController::SyncController(ProviderContainer& container)
    : container_(container), scopeKey_(database().operationalScopeKey()) {
    restore();
}

SyncController::~SyncController() = default;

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
        qWarning("Dovrel Pos: the sync state could not be restored: %s", e.what());
        return;
    }
    const bool syncedBefore = !cursor.isEmpty() || lastSyncText.has_value();
    SyncState restored;
    restored.status = SyncSessionRules::idleStatus(session(), offline(), syncedBefore);
    restored.cursor = cursor;
    restored.lastSyncAt = lastSyncText ? parseIso(*lastSyncText) : std::nullopt;
    restored.lastError = lastError;
    setState(std::move(restored));
}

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

LocalDatabaseService& SyncController::database() const {
    return *container_.read(localDatabaseProvider);
}

void SyncController::refreshQueue() {
    if (container_.exists(offlineSyncQueueProvider)) {
        container_.read(offlineSyncQueueProvider).refresh();
    }
}

// Entry points.

QCoro::Task<> SyncController::bootstrap(Trigger trigger) {
    co_await start(Run::bootstrap, trigger);
}

QCoro::Task<> SyncController::pullIncremental() { co_await start(Run::pull, Trigger::user); }

QCoro::Task<int> SyncController::pushPendingSales() {
    co_return co_await start(Run::push, Trigger::user);
}

QCoro::Task<> SyncController::bootstrapAndPull() {
    co_await start(Run::bootstrapAndPull, Trigger::user);
}

QCoro::Task<int> SyncController::start(Run run, Trigger trigger) {
    if (trigger == Trigger::user && !mayStartSync()) {
        setState(state().copyWith(state().status, {.lastError = notAllowedMessage}));
        co_return 0;
    }
    if (gate_) {
        co_await SyncRunGate::Waiter{gate_};
        co_return 0;
    }
    QPointer<SyncController> self(this);
    const auto gate = std::make_shared<SyncRunGate>();
    gate_ = gate;
    int result = 0;
    try {
        result = co_await perform(run);
    } catch (const std::exception& e) {
        // A database that failed while the run read or marked its data: said, not thrown.
        qWarning("Dovrel Pos: a sync run failed: %s", e.what());
        if (alive(self)) markFailure(QString::fromUtf8(e.what()));
    }
    if (self) self->gate_.reset();
    gate->open();
    co_return result;
}

QCoro::Task<int> SyncController::perform(Run run) {
    switch (run) {
        case Run::bootstrap:
            co_await download(SyncExchange::bootstrap);
            co_return 0;
        case Run::pull:
            co_await download(SyncExchange::pull);
            co_return 0;
        case Run::push:
            co_return co_await push();
        case Run::bootstrapAndPull:
            co_await bootstrapPushPull();
            co_return 0;
    }
    co_return 0;
}

// Exchanges.

QCoro::Task<> SyncController::download(SyncExchange exchange) {
    const std::optional<AuthSession> current = session();
    if (auto message = SyncSessionRules::availabilityError(exchange, current, offline())) {
        setUnavailable(*message);
        co_return;
    }
    QPointer<SyncController> self(this);
    setState(state().copyWith(SyncRuntimeStatus::syncing, {.clearError = true}));
    const ApiClient& client = container_.read(apiClientProvider);
    QCoro::Task<Json> request = exchange == SyncExchange::bootstrap
                                    ? SyncApiService::bootstrap(client)
                                    : SyncApiService::pull(client, state().cursor);
    std::exception_ptr error;
    try {
        const Json answer = co_await std::move(request);
        if (!alive(self)) co_return;
        const TimePoint now = platform().clock->now();
        // Read whole before anything is written: a bad answer changes nothing.
        const SyncPayload payload = readSyncPayload(answer, now);
        applySyncPayload(container_, payload);
        // A bootstrap without a cursor starts over; a pull without one keeps it.
        QString cursor = exchange == SyncExchange::bootstrap ? QString() : state().cursor;
        if (auto answered = LenientJson::text(answer, "sync_cursor")) cursor = *answered;
        updateSyncMeta(cursor, now);
        setState(state().copyWith(SyncRuntimeStatus::ready,
                                  {.lastSyncAt = now, .cursor = cursor, .clearError = true}));
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    if (alive(self)) handleFailure(SyncFailure::of(error), current);
}

QCoro::Task<int> SyncController::push() {
    const std::optional<AuthSession> current = session();
    if (auto message =
            SyncSessionRules::availabilityError(SyncExchange::push, current, offline())) {
        setUnavailable(*message);
        co_return 0;
    }
    QPointer<SyncController> self(this);
    LocalDatabaseService& db = database();
    const SyncPushBatch batch =
        SyncPushBatch::collect(db.fetchJobs(), db.loadOfflineEvents(),
                               db.loadPosSettings({QStringLiteral("user_roles_records"),
                                                   QStringLiteral("users_records")}));
    if (batch.isEmpty()) {
        setState(state().copyWith(SyncRuntimeStatus::ready, {.clearError = true}));
        co_return 0;
    }
    setState(state().copyWith(SyncRuntimeStatus::syncing, {.clearError = true}));
    for (const OfflineSyncJob& job : batch.jobs) db.markJobStatus(job.id, SyncQueueStatus::syncing);
    refreshQueue();

    std::exception_ptr error;
    try {
        const Json answer =
            co_await SyncApiService::pushSales(container_.read(apiClientProvider), batch);
        // Left as sent: the next push sends them again under the same keys.
        if (!alive(self)) co_return 0;
        const QSet<QString> synced = SyncApiService::syncedIds(answer);
        for (const OfflineSyncJob& job : batch.jobs) {
            if (synced.contains(job.id)) {
                db.markJobStatus(job.id, SyncQueueStatus::synced);
            } else {
                db.markJobStatus(job.id, SyncQueueStatus::failed, unconfirmedMessage, true);
            }
        }
        // Only now that the server has answered.
        db.deleteOfflineEvents(batch.eventIds);
        refreshQueue();
        const TimePoint now = platform().clock->now();
        updateSyncMeta(state().cursor, now);
        setState(
            state().copyWith(SyncRuntimeStatus::ready, {.lastSyncAt = now, .clearError = true}));
        co_return static_cast<int>(synced.size() + batch.eventIds.size());
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive(self)) co_return 0;
    const SyncFailure failure = SyncFailure::of(error);
    for (const OfflineSyncJob& job : batch.jobs) {
        db.markJobStatus(job.id, SyncQueueStatus::failed, failure.text, true);
    }
    refreshQueue();
    handleFailure(failure, current);
    co_return 0;
}

QCoro::Task<> SyncController::bootstrapPushPull() {
    QPointer<SyncController> self(this);
    const std::optional<AuthSession> current = session();
    co_await download(SyncExchange::bootstrap);
    if (!alive(self) || state().status == SyncRuntimeStatus::failed) co_return;
    if (!SyncSessionRules::availabilityError(SyncExchange::push, current, offline())) {
        co_await push();
        if (!alive(self) || state().status == SyncRuntimeStatus::failed) co_return;
    }
    co_await download(SyncExchange::pull);
}

// Outcomes.

void SyncController::setUnavailable(const QString& message) {
    try {
        database().setSyncState(kLastSyncErrorKey, message);
    } catch (const std::exception& e) {
        qWarning("Dovrel Pos: the sync error could not be stored: %s", e.what());
    }
    const auto status = offline() ? SyncRuntimeStatus::offline : SyncRuntimeStatus::failed;
    setState(state().copyWith(status, {.lastError = message}));
}

void SyncController::handleFailure(const SyncFailure& failure,
                                   const std::optional<AuthSession>& startedWith) {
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
    try {
        database().setSyncState(kLastSyncErrorKey, text);
    } catch (const std::exception& e) {
        qWarning("Dovrel Pos: the sync error could not be stored: %s", e.what());
    }
    setState(state().copyWith(SyncRuntimeStatus::failed, {.lastError = text}));
}

void SyncController::updateSyncMeta(const QString& cursor, TimePoint now) {
    LocalDatabaseService& db = database();
    db.setSyncState(kCursorKey, cursor);
    db.setSyncState(kLastSyncAtKey, toIsoLocal(now));
    db.setSyncState(kLastSyncErrorKey, QString());
}

}  // namespace dovrel
