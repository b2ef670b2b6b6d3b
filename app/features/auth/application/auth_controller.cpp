/*
 * Keeps the sign-in state in step with the session store. The constructor watches the store and
 * queues restore(), which settles a stored session locally or with the server. login() and
 * logout() change the store, and onSessionChanged() turns each real change into a new state, a
 * queued refusal or a remote check. The coroutines hold a QPointer to the controller and test it
 * after waiting, before they touch members again. lastSession_ tells changes from repeats, and
 * restored_ decides whether an empty store means signed out or still starting.
 */
#include "features/auth/application/auth_controller.h"

#include "core/config/client_config_meta.h"
#include "core/config/client_connectivity_service.h"
#include "core/database/local_database_provider.h"
#include "core/network/api_exception.h"
#include "core/state/provider_container.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/auth/application/auth_providers.h"
#include "features/auth/auth_log.h"
#include "features/auth/domain/auth_messages.h"

#include <QPointer>
#include <QTimer>

#include <exception>
#include <utility>

namespace dovrel {

namespace {

const QString kBaseUrlKey = QStringLiteral("base_url");

QString platformRefusal(const QString& baseUrl) {
    return QStringLiteral("إدارة المنصة أصبحت متاحة عبر لوحة الويب فقط: ") +
           platformWebUrl(baseUrl);
}

bool isPlatform(const AuthSession& s) { return s.authScope == QLatin1String("platform"); }

// A store session that names no store would open no store's data.
bool lacksStore(const AuthSession& s) {
    return s.isTenantSession() && !s.isLocalDemo() && !s.hasTenantContext();
}

// What the audit entry keeps of a session; the access token is not part of it.
nlohmann::ordered_json sessionSummary(const AuthSession& s) {
    return {{"username", s.username.toStdString()},
            {"base_url", s.baseUrl.toStdString()},
            {"auth_scope", s.authScope.toStdString()}};
}

}  // namespace

// The base class is built before config_, so the default address has to come from the container
// here.
AuthController::AuthController(ProviderContainer& container)
    : StateController(AuthState{.baseUrl = container.read(authConfigProvider).defaultBaseUrl}),
      container_(container),
      config_(container.read(authConfigProvider)) {
    sessionWatch_ = ProviderWatch<AuthSessionController>(
        container_, authSessionProvider, this,
        [this](AuthSessionController& store) { onSessionChanged(store.state()); });
    // The starting point for onSessionChanged(), which compares each reported session with this
    // one.
    lastSession_ = sessions().state();
    // The first state is "initializing"; the restore begins once the controller is in place.
    QTimer::singleShot(0, this, [this] { restore(); });
}

AuthSessionController& AuthController::sessions() { return sessionWatch_.current(); }

LocalDatabaseService& AuthController::database() { return *container_.read(localDatabaseProvider); }

// The one place here that calls setState(): callers name the fields to change and copyWith()
// settles the others.
void AuthController::publish(const AuthState::Changes& changes) {
    setState(state().copyWith(changes));
}

// publish() does not call this. The start of login() and the development notice in
// validateRemoteSession() change the state without telling the listener.
void AuthController::notify() {
    if (listener_) (*listener_)();
}

void AuthController::addListener(Listener listener) { listener_ = std::move(listener); }

// Compares the pointers, so an owner whose listener was already replaced cannot empty the slot of
// its successor.
void AuthController::removeListener(const Listener& listener) {
    if (listener_ == listener) listener_.reset();
}

// Setting restored_ here makes a later loss of the session read as unauthenticated instead of
// initializing.
void AuthController::applySession(const AuthSession& session) {
    restored_ = true;
    publish({.status = AuthStatus::authenticated,
             .displayName = session.displayName,
             .branchName = session.branchName,
             .baseUrl = session.baseUrl});
}

// Both callers run applySession() first, so a directly connected receiver of the signal finds the
// state already authenticated.
void AuthController::requestSyncFor(const AuthSession& session) {
    if (session.isRealApiSession() && session.isTenantSession()) Q_EMIT syncBootstrapRequested();
}

// The session summary goes into `after` for a login and into `before` for a logout, so the entry
// shows a session that appears or one that ends.
void AuthController::recordSessionAudit(const AuthSession& session, bool login) {
    AuditLogController::RecordArgs entry;
    entry.action = login ? AuditLogAction::login : AuditLogAction::logout;
    entry.module = QStringLiteral("auth");
    entry.branchId = session.branchId;
    entry.description = login ? QStringLiteral("تم تسجيل الدخول بنجاح إلى النظام.")
                              : QStringLiteral("تم تسجيل الخروج من النظام.");
    // User 7 gives "session-7" for login and logout alike, which lets the two entries be matched.
    entry.entityId = QStringLiteral("session-") + QString::number(session.userId);
    entry.entityLabel = login ? QStringLiteral("جلسة دخول") : QStringLiteral("جلسة خروج");
    entry.actor = session.displayName;
    (login ? entry.after : entry.before) = sessionSummary(session);
    try {
        container_.read(auditLogProvider).record(entry);
    } catch (const std::exception& e) {
        // Signing in or out goes on; the entry stays in the log's memory.
        qCWarning(logAuth, "the %s audit entry could not be stored: %s",
                 login ? "login" : "logout", e.what());
    }
}

// The store is cleared before the state is published. Whatever onSessionChanged() publishes during
// the clear carries no message, so this state has to come after it.
void AuthController::clearInvalidSession(const QString& message, const QString& baseUrl) {
    try {
        sessions().clear();
    } catch (const std::exception& e) {
        // Still refused for this run; the next start meets it again and refuses it again.
        qCWarning(logAuth, "a refused session could not be removed: %s", e.what());
    }
    restored_ = true;
    publish({.status = AuthStatus::unauthenticated, .baseUrl = baseUrl, .errorMessage = message});
    notify();
}

// The lambda takes copies because it runs after the caller's references may be gone. With `this`
// as context the timer does nothing once the controller is destroyed.
void AuthController::clearLater(const AuthSession& refused, const QString& message,
                                const QString& baseUrl) {
    // Not from inside the session store's own change.
    QTimer::singleShot(0, this, [this, refused, message, baseUrl] {
        // A session that has meanwhile been replaced is not this one to refuse.
        if (sessions().state() == refused) clearInvalidSession(message, baseUrl);
    });
}

// Takes the address by value, since restore() does not wait for this task and the coroutine may
// outlive the caller's string.
QCoro::Task<> AuthController::refreshClientConnectivity(QString baseUrl) {
    QPointer<AuthController> self(this);
    const auto config = co_await ClientConnectivityService().fetch(baseUrl);
    if (!self) co_return;
    try {
        recordClientConfigFetch(database(), config, baseUrl);
    } catch (const std::exception& e) {
        qCWarning(logAuth, "the client configuration could not be stored: %s", e.what());
    }
}

// Goes from local tests to the remote one: no session, a demo session, a platform session and one
// without a store are settled here, and what is left is checked with the server.
QCoro::Task<> AuthController::restore() {
    QPointer<AuthController> self(this);
    QString baseUrl = config_.defaultBaseUrl;
    try {
        const std::optional<QString> stored = database().getMeta(kBaseUrlKey);
        // A stored address of spaces alone counts as none and leaves the default in place.
        if (stored && !stored->trimmed().isEmpty()) baseUrl = *stored;
    } catch (const std::exception& e) {
        qCWarning(logAuth, "the stored server address could not be read: %s", e.what());
    }
    // Not awaited, so a slow configuration fetch does not hold up the restore.
    refreshClientConnectivity(baseUrl);

    std::optional<AuthSession> session;
    try {
        session = sessions().ensureLoaded();
    } catch (const std::exception& e) {
        qCWarning(logAuth, "the stored session could not be loaded: %s", e.what());
    }
    // Makes a later report of this same session count as a repeat in onSessionChanged().
    lastSession_ = session;

    if (!session) {
        restored_ = true;
        publish({.status = AuthStatus::unauthenticated, .baseUrl = baseUrl});
        notify();
        co_return;
    }
    if (session->isLocalDemo()) {
        if (!config_.demoFallback) {
            clearInvalidSession(
                QStringLiteral("جلسة demo المحلية غير مسموح بها في build الإنتاج الحالي."),
                baseUrl);
            co_return;
        }
        applySession(*session);
        notify();
        co_return;
    }
    if (isPlatform(*session)) {
        clearInvalidSession(platformRefusal(session->baseUrl), session->baseUrl);
        co_return;
    }
    if (lacksStore(*session)) {
        clearInvalidSession(
            QStringLiteral("بيانات المتجر المحفوظة محليًا غير مكتملة. يرجى تسجيل الدخول من جديد."),
            session->baseUrl);
        co_return;
    }

    // Shows the stored names and address while the server is asked; the status stays initializing
    // until the answer is in.
    publish({.status = AuthStatus::initializing,
             .displayName = session->displayName,
             .branchName = session->branchName,
             .baseUrl = session->baseUrl});
    // Copied before the wait, because the handler below uses it before `self` is tested.
    const bool production = config_.production;
    std::optional<QString> failure;
    try {
        const std::optional<AuthSession> refreshed =
            co_await container_.read(authRepositoryProvider).validateCurrentSession();
        if (!self) co_return;
        if (refreshed) sessions().save(*refreshed);
        const AuthSession current = sessions().state().value_or(*session);
        applySession(current);
        requestSyncFor(current);
        notify();
    } catch (const ApiException& e) {
        failure = restoreFailureMessage(e, production);
    } catch (const std::exception&) {
        failure = QStringLiteral("تعذر استعادة الجلسة الحالية. يرجى تسجيل الدخول مرة أخرى.");
    }
    // The build kind affects only the text here: a failed check at start ends the session in
    // development builds too, unlike in validateRemoteSession().
    if (failure && self) clearInvalidSession(*failure, session->baseUrl);
}

void AuthController::onSessionChanged(const std::optional<AuthSession>& next) {
    // Recorded before any of the tests, so the early returns below still leave the right session
    // for the next comparison.
    const std::optional<AuthSession> previous = std::exchange(lastSession_, next);
    if (previous == next) return;  // told again without a change
    if (!next) {
        // Until the restore has ended, an empty store does not yet mean that nobody is signed in.
        publish({.status = restored_ ? AuthStatus::unauthenticated : AuthStatus::initializing});
        notify();
        return;
    }
    // This refusal and the two after it are queued and return before the publish below, so this
    // method does not report a refused session as authenticated.
    if (next->isLocalDemo() && !config_.demoFallback) {
        clearLater(
            *next,
            QStringLiteral("تم رفض الجلسة المحلية لأن demo fallback غير مفعّل في هذه البيئة."),
            state().baseUrl);
        return;
    }
    if (isPlatform(*next)) {
        clearLater(*next, platformRefusal(next->baseUrl), next->baseUrl);
        return;
    }
    if (lacksStore(*next)) {
        clearLater(*next,
                   QStringLiteral("بيانات المتجر الحالية غير مكتملة، لذلك تم إنهاء الجلسة لحماية "
                                  "بيانات الجهاز."),
                   next->baseUrl);
        return;
    }
    publish({.status = AuthStatus::authenticated,
             .displayName = next->displayName,
             .branchName = next->branchName,
             .baseUrl = next->baseUrl});
    notify();
    // When validateRemoteSession() saves refreshed names, the store reports a session with the
    // same token and address. Without this test that save would start one more check.
    const bool newToken = !previous || previous->accessToken != next->accessToken ||
                          previous->baseUrl != next->baseUrl;
    if (next->isRealApiSession() && newToken) {
        // Next turn: the session's API client is rebuilt by this same change.
        QTimer::singleShot(0, this, [this] { validateRemoteSession(); });
    }
}

QCoro::Task<> AuthController::validateRemoteSession() {
    QPointer<AuthController> self(this);
    // A copy, so it still describes the session that was asked about after the store has moved on.
    const std::optional<AuthSession> checked = sessions().state();
    if (!checked || !checked->isRealApiSession()) co_return;
    // The answer is about the session that was checked, not one that came after it.
    const auto stillChecked = [this, &checked] {
        // Only token and address are compared: a changed branch name is still the same session,
        // while a new login with another token is not.
        const auto& current = sessions().state();
        return current && current->accessToken == checked->accessToken &&
               current->baseUrl == checked->baseUrl;
    };
    const bool production = config_.production;
    QString failure;
    QString notice;
    try {
        const std::optional<AuthSession> refreshed =
            co_await container_.read(authRepositoryProvider).validateCurrentSession();
        // `self` comes first because stillChecked() reads the controller's members.
        if (!self || !stillChecked()) co_return;
        if (refreshed) sessions().save(*refreshed);
        co_return;
    } catch (const ApiException& e) {
        failure = restoreFailureMessage(e, production);
        // Two texts are prepared: `failure` explains an ended session in production, and `notice`
        // goes with a session that is kept.
        notice = e.message();
    } catch (const std::exception&) {
        failure = QStringLiteral("تعذر التحقق من الجلسة الحالية. يرجى تسجيل الدخول مرة أخرى.");
        notice = QStringLiteral("تعذر التحقق من الجلسة الحالية.");
    }
    if (!self || !stillChecked()) co_return;
    if (production) {
        clearInvalidSession(failure, state().baseUrl);
    } else {
        // Development builds keep the session and only say what went wrong.
        publish({.errorMessage = notice});
    }
}

QCoro::Task<bool> AuthController::login(QString baseUrl, QString username, QString password) {
    // Trimming the password serves only this test; it is sent as typed, while the user name is
    // sent trimmed.
    if (username.trimmed().isEmpty() || password.trimmed().isEmpty()) {
        publish({.status = AuthStatus::unauthenticated,
                 .errorMessage = QStringLiteral("يرجى إدخال اسم المستخدم وكلمة المرور.")});
        co_return false;
    }
    QPointer<AuthController> self(this);
    const QString url = baseUrl.trimmed().isEmpty() ? config_.defaultBaseUrl : baseUrl.trimmed();
    publish({.status = AuthStatus::initializing, .baseUrl = url});

    QString failure;
    try {
        const AuthSession session = co_await container_.read(authRepositoryProvider)
                                        .login(url, username.trimmed(), password);
        if (!self) co_return false;
        // If this throws, the login ends with the general message below and no session has been
        // saved.
        database().setMeta(kBaseUrlKey, session.baseUrl);
        // Awaited here, unlike in restore(), so the configuration fetch is over before the session
        // is saved.
        co_await refreshClientConnectivity(session.baseUrl);
        if (!self) co_return false;
        // Opens the store's file and, for another store, resets every store-scoped state.
        sessions().save(session);
        applySession(session);
        requestSyncFor(session);
        // Comes after save(), which opens the store's file, so the entry belongs to the store just
        // entered.
        recordSessionAudit(session, true);
        notify();
        co_return true;
    } catch (const ApiException& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        // The cause goes to the log, and the user sees a general message.
        qCWarning(logAuth, "signing in failed: %s", e.what());
        failure = QStringLiteral("تعذر تسجيل الدخول بسبب خطأ غير متوقع.");
    }
    if (!self) co_return false;
    publish({.status = AuthStatus::unauthenticated, .baseUrl = url, .errorMessage = failure});
    notify();
    co_return false;
}

QCoro::Task<> AuthController::logout() {
    QPointer<AuthController> self(this);
    if (const std::optional<AuthSession> session = sessions().state()) {
        // Into the store that is being left.
        recordSessionAudit(*session, false);
    }
    // Comes before the clear, because with an empty store apiClientForSession() builds a client
    // that has no token.
    co_await container_.read(authRepositoryProvider).logout();
    if (!self) co_return;
    try {
        sessions().clear();
    } catch (const std::exception& e) {
        qCWarning(logAuth, "the session could not be removed: %s", e.what());
        co_return;
    }
    restored_ = true;
    publish({.status = AuthStatus::unauthenticated});
    notify();
}

void AuthController::invalidateSession(const QString& message) {
    const auto& session = sessions().state();
    clearInvalidSession(message, session ? session->baseUrl : state().baseUrl);
}

}  // namespace dovrel
