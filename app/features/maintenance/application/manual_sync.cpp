/*
 * Checks whether a sync step may be run by hand and passes it to the sync controller. The session
 * is checked before the permission, so a user who lacks both is told about the session. The
 * returned text covers refusals only.
 */
#include "features/maintenance/application/manual_sync.h"

#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/sync/application/sync_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"

namespace dovrel {

bool ManualSync::available(ProviderContainer& container) {
    const std::optional<AuthSession>& session =
        container.read(authSessionProvider).state();
    // No session and a session that is not a real API one both give false.
    return session && session->isRealApiSession();
}

bool ManualSync::allowed(ProviderContainer& container) {
    return container
        .read(permissionAccessProvider)
        .state()
        .can(PermissionKeys::syncAccess);
}

QCoro::Task<std::optional<QString>> ManualSync::run(ProviderContainer& container,
                                                    ManualSyncStep step) {
    if (!available(container)) co_return QStringLiteral("المزامنة تحتاج جلسة API حقيقية.");
    if (!allowed(container)) co_return SyncController::notAllowedMessage;
    SyncController& sync = container.read(syncProvider);
    switch (step) {
        case ManualSyncStep::bootstrap: {
            // Held in a named local before the await, because GCC 12 destroys temporaries of an
            // awaited expression twice.
            QCoro::Task<SyncRunReport> pending = sync.bootstrap();
            // The report is dropped: once a step has run, the caller gets none whatever the report
            // says.
            co_await std::move(pending);
            break;
        }
        case ManualSyncStep::pull: {
            QCoro::Task<SyncRunReport> pending = sync.pullIncremental();
            co_await std::move(pending);
            break;
        }
        case ManualSyncStep::push: {
            QCoro::Task<int> pending = sync.pushPendingSales();
            // The returned number is dropped in the same way.
            co_await std::move(pending);
            break;
        }
    }
    co_return std::nullopt;
}

}  // namespace dovrel
