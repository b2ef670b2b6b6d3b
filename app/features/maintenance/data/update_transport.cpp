#include "features/maintenance/data/update_transport.h"

#include "core/network/connect_timeout.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>

#include <QCoroNetworkReply>

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

std::shared_ptr<QNetworkAccessManager> newNetwork() {
    // Replies may still be inside their own signals when the caller resumes.
    return {new QNetworkAccessManager, [](QNetworkAccessManager* m) { m->deleteLater(); }};
}

QNetworkRequest requestFor(const QString& url, std::chrono::milliseconds receiveTimeout,
                           const QList<QSslCertificate>& extraCaCertificates) {
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(static_cast<int>(receiveTimeout.count()));
    if (!extraCaCertificates.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(extraCaCertificates);
        request.setSslConfiguration(tls);
    }
    return request;
}

// Why a finished reply failed, or the empty text when it succeeded.
QString failureOf(QNetworkReply& reply, bool connectTimedOut) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::OperationCanceledError) {
        return connectTimedOut ? QStringLiteral("Connection timed out.")
                               : QStringLiteral("Receive timed out.");
    }
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        return QStringLiteral("HTTP %1").arg(status.toInt());
    }
    if (error != QNetworkReply::NoError) return reply.errorString();
    if (!status.isValid()) return QStringLiteral("Server connection failed.");
    return QString();
}

}  // namespace

void DownloadCancellation::cancel() {
    requested_ = true;
    if (reply_) reply_->abort();
}

void DownloadCancellation::attach(QNetworkReply* reply) {
    reply_ = reply;
    if (requested_) reply->abort();
}

UpdateTransport::UpdateTransport(UpdateTransportOptions options) : options_(std::move(options)) {}

void UpdateTransport::checkAddress(const QString& url) const {
    const QUrl address(url);
    if (!address.isValid() || address.host().isEmpty()) {
        throw UpdateTransferError(QStringLiteral("عنوان التحديث غير صالح: ") + url);
    }
    if (options_.requireHttps && address.scheme().compare(QLatin1String("https"),
                                                          Qt::CaseInsensitive) != 0) {
        throw UpdateTransferError(httpsRequiredMessage);
    }
}

QCoro::Task<Json> UpdateTransport::fetchManifest(QString url) const {
    checkAddress(url);
    const std::shared_ptr<QNetworkAccessManager> network = newNetwork();
    const QNetworkRequest request =
        requestFor(url, options_.manifestReceiveTimeout, options_.extraCaCertificates);
    QNetworkReply* reply = network->get(request);
    const std::shared_ptr<bool> connectTimedOut =
        abortUnlessSentWithin(reply, options_.manifestConnectTimeout);
    co_await reply;
    const QString failure = failureOf(*reply, *connectTimedOut);
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    if (!failure.isEmpty()) throw UpdateTransferError(failure);
    if (body.trimmed().isEmpty()) co_return Json::object();
    Json parsed = Json::parse(body.cbegin(), body.cend(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) throw UpdateTransferError(notAnObjectMessage);
    co_return parsed;
}

QCoro::Task<> UpdateTransport::download(QString url, QString targetPath, Progress progress,
                                        std::shared_ptr<DownloadCancellation> cancellation) const {
    checkAddress(url);
    const QString partPath = targetPath + QStringLiteral(".part");
    auto file = std::make_shared<QFile>(partPath);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        throw UpdateTransferError(QStringLiteral("تعذر إنشاء ملف التحديث: ") + file->errorString());
    }

    const std::shared_ptr<QNetworkAccessManager> network = newNetwork();
    QNetworkReply* reply = network->get(
        requestFor(url, options_.downloadReceiveTimeout, options_.extraCaCertificates));
    const std::shared_ptr<bool> connectTimedOut =
        abortUnlessSentWithin(reply, options_.downloadConnectTimeout);
    auto writeError = std::make_shared<QString>();
    // Streamed to disk as it arrives: an installer is never held in memory.
    const auto drain = [reply, file, writeError] {
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty() || !writeError->isEmpty()) return;
        if (file->write(chunk) != chunk.size()) {
            *writeError = file->errorString();
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [progress](qint64 received, qint64 total) {
                         if (progress) progress(received, total);
                     });
    if (cancellation) cancellation->attach(reply);

    co_await reply;
    drain();
    QString failure = failureOf(*reply, *connectTimedOut);
    reply->deleteLater();
    if (!writeError->isEmpty()) failure = QStringLiteral("تعذر حفظ ملف التحديث: ") + *writeError;
    const bool cancelled = cancellation && cancellation->requested();
    if (!file->flush()) failure = QStringLiteral("تعذر حفظ ملف التحديث: ") + file->errorString();
    file->close();
    if (cancelled || !failure.isEmpty()) {
        file->remove();
        if (cancelled) throw UpdateTransferError(cancelledMessage, true);
        throw UpdateTransferError(failure);
    }
    // An existing installer of the same name is replaced.
    QFile::remove(targetPath);
    if (!file->rename(targetPath)) {
        const QString reason = file->errorString();
        file->remove();
        throw UpdateTransferError(QStringLiteral("تعذر حفظ ملف التحديث: ") + reason);
    }
}

}  // namespace dovrel
