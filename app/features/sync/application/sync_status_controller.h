#pragma once

#include "core/session/auth_session_controller.h"
#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/sync/application/offline_mode_controller.h"
#include "features/sync/application/sync_controller.h"
#include "shared/models/sync_runtime_status.h"

namespace dovrel {

// The sync status the header shows, following the offline switch, the sync state and the
// session, also across store switches.
class SyncStatusController final : public StateController<SyncRuntimeStatus> {
public:
    explicit SyncStatusController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<OfflineModeController> offline_;
    ProviderWatch<SyncController> sync_;
    ProviderWatch<AuthSessionController> session_;
};

}  // namespace dovrel
