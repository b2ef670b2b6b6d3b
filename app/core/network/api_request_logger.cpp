#include "core/network/api_request_logger.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace dovrel {

namespace {

Q_LOGGING_CATEGORY(apiLog, "dovrel.api")

template <typename Pairs>
QString headerText(const Pairs& headers) {
    QStringList parts;
    for (const auto& [name, value] : headers) {
        if (name.compare("authorization", Qt::CaseInsensitive) == 0) continue;
        parts << QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromUtf8(value);
    }
    return parts.join(QStringLiteral("; "));
}

}  // namespace

void ApiRequestLogger::onRequest(const QByteArray& method, const QNetworkRequest& request) const {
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
    qCDebug(apiLog).noquote() << "<- error"
                              << (statusCode ? QString::number(*statusCode) : QStringLiteral("-"))
                              << reply.url().toString(QUrl::RemoveUserInfo) << description;
}

}  // namespace dovrel
