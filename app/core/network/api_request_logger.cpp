/*
 * Formats requests, answers and errors as single debug lines under one category. Headers pass
 * through a common filter that drops the sensitive ones whole, name included, before the rest are
 * joined.
 */
#include "core/network/api_request_logger.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace dovrel {

namespace {

Q_LOGGING_CATEGORY(apiLog, "dovrel.api")

// Headers that carry passwords, tokens or session ids.
bool isSecret(const QByteArray& name) {
    // HTTP header names ignore case, so "COOKIE" must match as well as "cookie".
    for (const char* secret : {"authorization", "proxy-authorization", "cookie", "set-cookie"}) {
        if (name.compare(secret, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// A template because requests supply a QList of pairs built here, while replies supply Qt's own
// list of raw header pairs.
template <typename Pairs>
QString headerText(const Pairs& headers) {
    QStringList parts;
    for (const auto& [name, value] : headers) {
        if (isSecret(name)) continue;
        parts << QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromUtf8(value);
    }
    return parts.join(QStringLiteral("; "));
}

}  // namespace

void ApiRequestLogger::onRequest(const QByteArray& method, const QNetworkRequest& request) const {
    // A request offers only its header names, so each value is looked up to form the pairs
    // headerText expects.
    QList<std::pair<QByteArray, QByteArray>> headers;
    for (const QByteArray& name : request.rawHeaderList())
        headers.append({name, request.rawHeader(name)});
    qCDebug(apiLog).noquote() << "->" << QString::fromLatin1(method)
                              << request.url().toString(QUrl::RemoveUserInfo) << '['
                              << headerText(headers) << ']';
}

void ApiRequestLogger::onResponse(const QNetworkReply& reply, int statusCode) const {
    qCDebug(apiLog).noquote() << "<-" << statusCode << reply.url().toString(QUrl::RemoveUserInfo)
                              << '[' << headerText(reply.rawHeaderPairs()) << ']';
}

void ApiRequestLogger::onError(const QNetworkReply& reply, std::optional<int> statusCode,
                               const QString& description) const {
    // A dash stands for the status when no HTTP answer arrived.
    qCDebug(apiLog).noquote() << "<- error"
                              << (statusCode ? QString::number(*statusCode) : QStringLiteral("-"))
                              << reply.url().toString(QUrl::RemoveUserInfo) << description;
}

}  // namespace dovrel
