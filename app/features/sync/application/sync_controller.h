#pragma once

#include "core/state/state_controller.h"
#include "core/session/auth_session.h"
#include "features/sync/application/sync_run_report.h"
#include "features/sync/domain/sync_exchange.h"
#include "features/sync/domain/sync_queue_status.h"
#include "features/sync/domain/sync_state.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace dovrel {

class ApiClient;
class LocalDatabaseService;
class ProviderContainer;
class SyncRunGate;
struct SyncFailure;

// Exchanges the open store's data with the platform API server when asked: a bootstrap (all
// of it), a pull (changes after the server's cursor) and a push (queued sales, debt payments
// and changed users and roles). Every run that downloads pushes what waits first, when a push
// may run; a failed push does not stop the download. Keeps the state the header shows and
// stores the cursor and the last result in sync_state. One run at a time: a call made while a
// run goes on waits for its end, starts nothing and gets that run's report. Nothing is thrown
// to callers; the outcome is in the state and the report.
class SyncController final : public StateController<SyncState> {
public:
    // A run a user starts from the interface needs "sync.access"; the first sync of a session
    // that has just signed in or been restored does not.
    enum class Trigger { user, signIn };

    static inline const QString notAllowedMessage =
        QStringLiteral("لا تملك صلاحية تنفيذ المزامنة.");
    static inline const QString unconfirmedMessage =
        QStringLiteral("الخادم لم يؤكد مزامنة هذه العملية.");

    // Restores the stored cursor and last result at once.
    explicit SyncController(ProviderContainer& container);
    ~SyncController() override;

    // The push, then the server's whole data, which replaces the local lists (keeping what was
    // made here); the cursor becomes the answer's, the empty text when it has none.
    QCoro::Task<SyncRunReport> bootstrap(Trigger trigger = Trigger::user);
    // The push, then the changes after the cursor; an answer without a cursor keeps the old one.
    QCoro::Task<SyncRunReport> pullIncremental();
    // How many items the server confirmed; 0 when nothing was sent or the push failed.
    QCoro::Task<int> pushPendingSales();
    // The header's sync: the push, the bootstrap, then a pull unless the bootstrap failed.
    QCoro::Task<SyncRunReport> bootstrapAndPull();

    bool isRunning() const { return gate_ != nullptr; }

private:
    enum class Run { bootstrap, pull, push, bootstrapAndPull };

    QCoro::Task<SyncRunReport> start(Run run, Trigger trigger);
    QCoro::Task<> perform(Run run, SyncRunReport& report);
    QCoro::Task<> download(SyncExchange exchange, SyncRunReport& report);
    // The download of an open store: the answer read and the big lists planned and written on a
    // worker, then the rest and the publishing here in one step.
    QCoro::Task<> downloadOffThread(SyncExchange exchange, QString storePath,
                                    const ApiClient& client, std::optional<AuthSession> current,
                                    SyncRunReport& report);
    QCoro::Task<> push(SyncRunReport& report);
    // The cursor a download leaves: the answer's, else none after a bootstrap, else the stored one.
    QString cursorAfter(SyncExchange exchange, const std::optional<QString>& answered) const;
    void downloadFailed(std::exception_ptr error, SyncRunReport& report,
                        const std::optional<AuthSession>& current);

    void restore();
    // Still the controller of the store that is open (a store switch replaces it).
    static bool alive(const QPointer<SyncController>& self);
    std::optional<AuthSession> session() const;
    bool offline() const;
    bool mayStartSync() const;
    LocalDatabaseService& database() const;
    // The queue's list follows what a push marked in the store.
    void showQueueMarked(const QStringList& ids, SyncQueueStatus status, TimePoint at,
                         const std::optional<QString>& errorMessage = std::nullopt,
                         bool incrementRetry = false);

    // The state with this status and error (none clears it); the rest kept.
    void showStatus(SyncRuntimeStatus status, std::optional<QString> error = std::nullopt);
    // A finished exchange: ready, its time and cursor, no error.
    void showSynced(TimePoint at, const QString& cursor);
    void setUnavailable(const QString& message);
    void handleFailure(const SyncFailure& failure, const std::optional<AuthSession>& session);
    void markFailure(const QString& text);
    void updateSyncMeta(const QString& cursor, TimePoint now);

    ProviderContainer& container_;
    std::optional<QString> scopeKey_;
    std::shared_ptr<SyncRunGate> gate_;
};

}  // namespace dovrel
