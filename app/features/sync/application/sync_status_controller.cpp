/*
 * Derives one status from three watched providers. Whichever of them changes, the same recompute
 * reads all three current states again, so no callback needs to know what the others last held.
 */
#include "features/sync/application/sync_status_controller.h"

#include "features/auth/application/auth_providers.h"
#include "features/sync/application/sync_providers.h"
#include "features/sync/application/sync_session_rules.h"

namespace dovrel {

SyncStatusController::SyncStatusController(ProviderContainer& container)
    : StateController(SyncRuntimeStatus::offline),
      offline_(container, offlineModeProvider, this,
               [this](OfflineModeController&) { recompute(); }),
      sync_(container, syncProvider, this, [this](SyncController&) { recompute(); }),
      session_(container, authSessionProvider, this,
               [this](AuthSessionController&) { recompute(); }) {
    // Replaces the offline status given to the base with what the providers hold now, before any
    // change arrives.
    recompute();
}

void SyncStatusController::recompute() {
    const SyncRuntimeStatus next = SyncSessionRules::shownStatus(
        sync_.current().state(), session_.current().state(), offline_.current().state());
    if (next != state()) setState(next);
}

}  // namespace dovrel
