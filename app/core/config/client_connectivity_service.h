#pragma once

#include "core/config/client_connectivity_config.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace dovrel {

// Reads the client configuration that a platform API server publishes.
class ClientConnectivityService {
public:
    static inline const QString path = QStringLiteral("/api/client-config");

    // None for a blank address or any failure (transport, HTTP status, malformed answer);
    // never throws.
    QCoro::Task<std::optional<ClientConnectivityConfig>> fetch(QString baseUrl) const;
};

}  // namespace dovrel
