/*
 * Fetches the client configuration as a coroutine and folds each std::exception, from the request
 * or the parsing, into an empty result.
 */
#include "core/config/client_connectivity_service.h"

#include "core/config/url_text.h"
#include "core/network/api_client.h"

#include <exception>

namespace dovrel {

// The address is taken by value because the coroutine may outlive the caller's string while it is
// suspended.
QCoro::Task<std::optional<ClientConnectivityConfig>> ClientConnectivityService::fetch(
    QString baseUrl) const {
    const QString address = withoutTrailingSlashes(baseUrl.trimmed());
    if (address.isEmpty()) co_return std::nullopt;
    try {
        const ApiClient client(address);
        const nlohmann::ordered_json response = co_await client.get(path);
        co_return ClientConnectivityConfig::fromResponse(response, address);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

}  // namespace dovrel
