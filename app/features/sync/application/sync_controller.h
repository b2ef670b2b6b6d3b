#pragma once

#include "core/state/state_controller.h"
#include "features/auth/domain/auth_session.h"
#include "features/sync/domain/sync_exchange.h"
#include "features/sync/domain/sync_state.h"

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace dovrel {

class LocalDatabaseService;
class ProviderContainer;
class SyncRunGate;
struct SyncFailure;

// Exchanges the open store's data with the platform API server when asked: a bootstrap (all
// of it), a pull (changes after the server's cursor) and a push (queued sales, debt payments
// and changed users and roles). Keeps the state the header shows and stores the cursor and the
// last result in sync_state. One run at a time: a call made while a run goes on waits for its
// end and starts nothing. Nothing is thrown to callers; the outcome is in the state.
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

    // The server's whole data replaces the local lists; the cursor becomes the answer's, the
    // empty text when it has none.
    QCoro::Task<> bootstrap(Trigger trigger = Trigger::user);
    // The changes after the cursor; an answer without a cursor keeps the old one.
    QCoro::Task<> pullIncremental();
    // How many items the server confirmed; 0 when nothing was sent or the push failed.
    QCoro::Task<int> pushPendingSales();
    // The header's sync: bootstrap, then the push when it may run, then a pull; it stops at
    // the first failure.
    QCoro::Task<> bootstrapAndPull();

    bool isRunning() const { return gate_ != nullptr; }

private:
    enum class Run { bootstrap, pull, push, bootstrapAndPull };

    QCoro::Task<int> start(Run run, Trigger trigger);
    QCoro::Task<int> perform(Run run);
    QCoro::Task<> download(SyncExchange exchange);
    QCoro::Task<int> push();
    QCoro::Task<> bootstrapPushPull();

    void restore();
    // Still the controller of the store that is open (a store switch replaces it).
    static bool alive(const QPointer<SyncController>& self);
    std::optional<AuthSession> session() const;
    bool offline() const;
    bool mayStartSync() const;
    LocalDatabaseService& database() const;
    void refreshQueue();

    void setUnavailable(const QString& message);
    void handleFailure(const SyncFailure& failure, const std::optional<AuthSession>& session);
    void markFailure(const QString& text);
    void updateSyncMeta(const QString& cursor, TimePoint now);

    ProviderContainer& container_;
    std::optional<QString> scopeKey_;
    std::shared_ptr<SyncRunGate> gate_;
};

}  // namespace dovrel
