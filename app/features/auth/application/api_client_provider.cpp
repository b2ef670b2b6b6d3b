/*
 * Builds the API client that matches the current session and arranges for its own replacement.
 * buildSessionApiClient() reads the session store, connects to both events that make the client
 * outdated, and leaves the choice of address, token and store headers to apiClientForSession().
 * Either event invalidates the provider.
 */
#include "features/auth/application/auth_providers.h"

#include "core/config/app_config.h"
#include "core/state/provider_container.h"

#include <array>

namespace dovrel {

std::unique_ptr<ApiClient> apiClientForSession(const std::optional<AuthSession>& session) {
    if (!session) return std::make_unique<ApiClient>(AppConfig::defaultApiBaseUrl());
    ApiClientOptions options;
    options.token = session->accessToken;
    if (session->isTenantSession()) {
        options.storeCode = session->storeCode;
        options.storeUuid = session->storeUuid;
    }
    const QString baseUrl =
        session->baseUrl.isEmpty() ? AppConfig::defaultApiBaseUrl() : session->baseUrl;
    return std::make_unique<ApiClient>(baseUrl, std::move(options));
}

std::unique_ptr<ApiClient> buildSessionApiClient(ProviderContainer& container) {
    AuthSessionController& sessions = container.read(authSessionProvider);
    // The first change of the session, or a rebuilt session store, drops this client once.
    auto links = std::make_shared<std::array<QMetaObject::Connection, 2>>();
    // The connections do not exist yet, so the lambda holds the shared array that is filled below.
    // Cutting both before the invalidation keeps these handlers from later dropping the client
    // built next.
    auto drop = [&container, links] {
        for (const auto& link : *links) QObject::disconnect(link);
        container.invalidate(apiClientProvider);
    };
    (*links)[0] = QObject::connect(&sessions, &Controller::changed, &container, drop);
    (*links)[1] = QObject::connect(&container, &ProviderContainer::invalidated, &container,
                                   [drop](const QString& name) {
                                       if (name == authSessionProvider.name()) drop();
                                   });
    return apiClientForSession(sessions.state());
}

}  // namespace dovrel
