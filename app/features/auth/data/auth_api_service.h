#pragma once

#include <QHash>
#include <QString>

#include <QCoroTask>
#include <nlohmann/json_fwd.hpp>

namespace dovrel {

class ApiClient;

// The session requests of the platform API server.
class AuthApiService {
public:
    static inline const QString loginPath = QStringLiteral("/api/v1/auth/login");
    static inline const QString logoutPath = QStringLiteral("/api/v1/auth/logout");

    // Sends the credentials from a fresh client on `baseUrl`: no token, no store headers. A user
    // name with "@" goes as "email", any other as "username"; the password as typed.
    QCoro::Task<nlohmann::ordered_json> login(const QString& baseUrl, const QString& username,
                                              const QString& password) const;
    QCoro::Task<nlohmann::ordered_json> logout(const ApiClient& client) const;

    // The trimmed host name, "desktop-device" when that is empty.
    static QString deviceName(const QString& hostName);
    // The device headers of the login request.
    static QHash<QString, QString> deviceHeaders(const QString& hostName);
};

}  // namespace dovrel
