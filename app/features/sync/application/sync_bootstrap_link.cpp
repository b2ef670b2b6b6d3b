/*
 * Starts a sync bootstrap when the auth controller asks for one, for as long as the link object
 * lives.
 */
#include "features/sync/application/sync_bootstrap_link.h"

#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/sync/application/sync_providers.h"

namespace dovrel {

SyncBootstrapLink::SyncBootstrapLink(ProviderContainer& container) {
    AuthController& auth = container.read(authControllerProvider);
    // The sync controller is looked up when the signal fires, not when connecting.
    connection_ = QObject::connect(
        &auth, &AuthController::syncBootstrapRequested, &auth,
        [&container] { container.read(syncProvider).bootstrap(SyncController::Trigger::signIn); });
}

// The lambda refers to the container, so it must not outlive the link.
SyncBootstrapLink::~SyncBootstrapLink() { QObject::disconnect(connection_); }

}  // namespace dovrel
