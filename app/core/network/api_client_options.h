#pragma once

#include "core/config/app_config.h"

#include <QString>

#include <chrono>

namespace dovrel {

// How an ApiClient is set up besides its base address. Empty texts send no header.
struct ApiClientOptions {
    QString token{};      // "Authorization: Bearer <token>"
    QString storeCode{};  // "X-Store-Code"
    QString storeUuid{};  // "X-Store-Uuid"
    // Until the request is on the wire.
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(10)};
    // Longest silence while waiting for or reading the answer.
    std::chrono::milliseconds receiveTimeout{std::chrono::seconds(20)};
    bool logRequests = !AppConfig::isProduction();
};

}  // namespace dovrel
