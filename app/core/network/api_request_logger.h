#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QNetworkReply;
class QNetworkRequest;

namespace dovrel {

// Writes requests, answers and errors to the debug log ("dovrel.api"). Development builds only.
// Bodies are never written, nor the Authorization, Proxy-Authorization, Cookie and Set-Cookie
// headers: they carry passwords, tokens and sessions.
class ApiRequestLogger {
public:
    void onRequest(const QByteArray& method, const QNetworkRequest& request) const;
    void onResponse(const QNetworkReply& reply, int statusCode) const;
    void onError(const QNetworkReply& reply, std::optional<int> statusCode,
                 const QString& description) const;
};

}  // namespace dovrel
