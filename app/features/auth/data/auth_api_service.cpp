/*
 * Sends the login and logout requests and returns the server's JSON answers unchanged. login()
 * makes its own client and adds headers that name the device. logout() posts through the caller's
 * client, so the request goes out with whatever token that client carries.
 */
#include "features/auth/data/auth_api_service.h"

#include "core/network/api_client.h"

#include <QSysInfo>

#include <nlohmann/json.hpp>

namespace dovrel {

QCoro::Task<nlohmann::ordered_json> AuthApiService::login(const QString& baseUrl,
                                                          const QString& username,
                                                          const QString& password) const {
    // The trimmed name is used only to look for "@"; the name is sent as given.
    const char* userKey = username.trimmed().contains(QLatin1Char('@')) ? "email" : "username";
    const nlohmann::ordered_json body{{userKey, username.toStdString()},
                                      {"password", password.toStdString()}};
    // The call keeps what it needs; the client may go once it has started.
    const ApiClient client(baseUrl);
    return client.post(loginPath, body, deviceHeaders(QSysInfo::machineHostName()));
}

QCoro::Task<nlohmann::ordered_json> AuthApiService::logout(const ApiClient& client) const {
    return client.post(logoutPath);
}

QString AuthApiService::deviceName(const QString& hostName) {
    const QString name = hostName.trimmed();
    return name.isEmpty() ? QStringLiteral("desktop-device") : name;
}

// A host named " till-2 " gives the id "windows-till-2" and the name "till-2"; an empty one gives
// "windows-desktop-device".
QHash<QString, QString> AuthApiService::deviceHeaders(const QString& hostName) {
    const QString name = deviceName(hostName);
    return {
        {QStringLiteral("X-Device-Id"), QStringLiteral("windows-") + name},
        {QStringLiteral("X-Device-Name"), name},
        {QStringLiteral("X-Device-Platform"), QStringLiteral("windows")},
        {QStringLiteral("X-App-Version"), QStringLiteral("desktop")},
    };
}

}  // namespace dovrel
