#pragma once

#include "core/network/api_client_options.h"
#include "core/state/state_controller.h"
#include "features/maintenance/domain/connection_diagnostics_state.h"

#include <QCoroTask>

#include <optional>

namespace dovrel {

class ProviderContainer;

// Tests whether the platform API server answers: with a real session "/api/v1/me" through the
// session's client, otherwise a probe login that a 401 or 422 also counts as reachable. Never
// changes the session, the stored data or the sync state. Nothing is stored.
class ConnectionDiagnosticsController final : public StateController<ConnectionDiagnosticsState> {
public:
    // `probeOptions` set up the client of the probe login (no token, no store headers).
    explicit ConnectionDiagnosticsController(ProviderContainer& container,
                                             ApiClientOptions probeOptions = {});

    // Never fails; the outcome is in the state.
    QCoro::Task<> testConnection();

    // The session's server, else the one a login would use. The sign-in controller is asked only
    // when it already runs, so that looking never starts a session restore.
    static QString serverAddress(ProviderContainer& container);

    // "تعذر الوصول إلى API: " + the reason + "." + the build's note about the demo fallback.
    static QString failureMessage(const QString& reason, bool isProduction,
                                  bool demoFallbackEnabled);

private:
    ProviderContainer& container_;
    ApiClientOptions probeOptions_;
};

}  // namespace dovrel
