#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/maintenance/application/app_update_controller.h"
#include "features/maintenance/application/backup_center_controller.h"
#include "features/maintenance/application/connection_diagnostics_controller.h"
#include "features/maintenance/data/update_transport.h"

#include <memory>

namespace dovrel {

// How updates are fetched; the build decides whether plain http is refused.
inline const Provider<UpdateTransport> updateTransportProvider{
    "updateTransportProvider", [](ProviderContainer&) { return std::make_unique<UpdateTransport>(); }};

// Lives for the whole run: the store-scope switch does not reset it.
inline const Provider<AppUpdateController> appUpdateProvider{
    "appUpdateProvider",
    [](ProviderContainer& c) { return std::make_unique<AppUpdateController>(c); }};

// Store-scoped: built again from app_meta after every store-scope switch.
inline const Provider<BackupCenterController> backupCenterProvider{
    "backupCenterProvider",
    [](ProviderContainer& c) { return std::make_unique<BackupCenterController>(c); },
    ProviderScope::Store};

// Store-scoped: every store starts from an untested connection.
inline const Provider<ConnectionDiagnosticsController> connectionDiagnosticsProvider{
    "connectionDiagnosticsProvider",
    [](ProviderContainer& c) { return std::make_unique<ConnectionDiagnosticsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
