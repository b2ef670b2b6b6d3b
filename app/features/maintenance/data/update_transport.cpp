/*
 * Fetches the update manifest and the installer over the network and returns failures as text in
 * the answer. Both requests pass refusalOf before anything is sent. The manifest is awaited in the
 * coroutine and parsed from memory, while the installer is streamed to a ".part" file by a worker
 * thread and renamed to its target only once complete. The cancellation object is shared between
 * the caller and that worker, and progress is posted back to the application object's thread.
 */
#include "features/maintenance/data/update_transport.h"

#include "core/network/connect_timeout.h"
#include "core/network/network_failure_text.h"
#include "core/services/background_pool.h"
#include "core/utils/file_writer.h"
#include "features/maintenance/maintenance_log.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QtConcurrent>

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

const QString diskFullMessage =
    QStringLiteral("تعذر حفظ ملف التحديث. تحقق من المساحة الفارغة على القرص.");

std::shared_ptr<QNetworkAccessManager> newNetwork() {
    // Replies may still be inside their own signals when the caller resumes.
    return {new QNetworkAccessManager, [](QNetworkAccessManager* m) { m->deleteLater(); }};
}

QNetworkRequest requestFor(const QString& url, std::chrono::milliseconds receiveTimeout,
                           const QList<QSslCertificate>& extraCaCertificates) {
    QNetworkRequest request{QUrl(url)};
    // Qt counts this as time without any bytes moving, not as total time, so a slow but steady
    // download is not cut off.
    request.setTransferTimeout(static_cast<int>(receiveTimeout.count()));
    if (!extraCaCertificates.isEmpty()) {
        // The extra certificates are added to the default set, so servers that the default set
        // accepts still work.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(extraCaCertificates);
        request.setSslConfiguration(tls);
    }
    return request;
}

// Why a finished reply failed, in Arabic, or the empty text when it succeeded.
QString failureOf(QNetworkReply& reply, bool connectTimedOut) {
    const QVariant statusAttribute = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without an HTTP answer the attribute is invalid; an empty status keeps that apart from a
    // real code.
    const std::optional<int> status =
        statusAttribute.isValid() ? std::optional<int>(statusAttribute.toInt()) : std::nullopt;
    const QNetworkReply::NetworkError error = reply.error();
    const bool succeeded = error == QNetworkReply::NoError && status && *status >= 200 && *status <= 299;
    if (succeeded) return QString();
    // User info and query are cut from the logged address, since they can carry credentials.
    qCWarning(logMaintenance, "the update request to %s failed (%s): %s",
              qUtf8Printable(reply.url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)),
              status ? qUtf8Printable(QString::number(*status)) : "no answer",
              qUtf8Printable(reply.errorString()));
    return NetworkFailureText::of(error, status, connectTimedOut);
}


}  // namespace

void DownloadCancellation::cancel() {
    // Set before the reply is looked at, so a worker that has not attached its reply yet still
    // finds the request.
    requested_ = true;
    std::lock_guard lock(mutex_);
    // Queued, because the reply belongs to the worker's thread and must be aborted there. The lock
    // keeps the worker from detaching and deleting the reply during this call.
    if (reply_) QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
}

// Null detaches the reply; the worker does this before deleting it.
void DownloadCancellation::attach(QNetworkReply* reply) {
    std::lock_guard lock(mutex_);
    reply_ = reply;
}

UpdateTransport::UpdateTransport(UpdateTransportOptions options) : options_(std::move(options)) {}

QString UpdateTransport::refusalOf(const QString& url) const {
    const QUrl address(url);
    // The host is checked too, because "update.exe" alone is a valid relative address but names no
    // server.
    if (!address.isValid() || address.host().isEmpty()) {
        return QStringLiteral("عنوان التحديث غير صالح: ") + url;
    }
    if (options_.requireHttps && address.scheme().compare(QLatin1String("https"),
                                                          Qt::CaseInsensitive) != 0) {
        return httpsRequiredMessage;
    }
    return QString();
}

// Takes the address by value, so the coroutine owns it across the await. The answer holds a
// failure text, a parsed object, or neither when the server sent an empty body.
QCoro::Task<ManifestAnswer> UpdateTransport::fetchManifest(QString url) const {
    ManifestAnswer answer;
    answer.failure = refusalOf(url);
    if (!answer.failure.isEmpty()) co_return answer;
    const std::shared_ptr<QNetworkAccessManager> network = newNetwork();
    const QNetworkRequest request =
        requestFor(url, options_.manifestReceiveTimeout, options_.extraCaCertificates);
    QNetworkReply* reply = network->get(request);
    const std::shared_ptr<bool> connectTimedOut =
        abortUnlessSentWithin(reply, options_.manifestConnectTimeout);
    co_await reply;
    answer.failure = failureOf(*reply, *connectTimedOut);
    // Read before the reply is handed over for deletion.
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    if (!answer.failure.isEmpty() || body.trimmed().isEmpty()) co_return answer;
    // The last argument turns exceptions off, so broken JSON gives a discarded value. Valid JSON
    // such as [] is refused as well, because an object is required.
    Json parsed = Json::parse(body.cbegin(), body.cend(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        answer.failure = notAnObjectMessage;
    } else {
        answer.body = std::move(parsed);
    }
    co_return answer;
}

namespace {

// Runs on a worker thread with a network manager and an event loop of its own. The failure text,
// empty when the whole body reached the file.
QString transferToFile(const QString& url, const QString& partPath,
                       const UpdateTransportOptions& options, const UpdateTransport::Progress& progress,
                       const std::shared_ptr<DownloadCancellation>& cancellation) {
    // The writer logs the system's own reason; the user reads what to check.
    FileWriter file(partPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Opened before the request, so a folder that cannot be written to fails without any network
    // traffic.
    if (!file.open()) return QStringLiteral("تعذر إنشاء ملف التحديث. تحقق من صلاحيات مجلد التنزيلات.");
    // Created here because a network manager must be used on the thread it lives in; its signals
    // are delivered by the loop below.
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(
        requestFor(url, options.downloadReceiveTimeout, options.extraCaCertificates));
    const std::shared_ptr<bool> connectTimedOut =
        abortUnlessSentWithin(reply, options.downloadConnectTimeout);
    cancellation->attach(reply);
    // Covers a cancel that came before attach and so found no reply to abort. The check must stay
    // after attach, or a cancel between the two would be lost.
    if (cancellation->requested()) reply->abort();

    QString writeError;
    // Streamed to disk as it arrives: an installer is never held in memory.
    const auto drain = [&] {
        // Read even after a failed write, so the remaining bytes are discarded instead of piling
        // up in the reply.
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty() || !writeError.isEmpty()) return;
        if (!file.write(chunk)) {
            writeError = diskFullMessage;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    // Reported in steps of a thousandth, so the UI thread is not flooded.
    auto lastReported = std::make_shared<qint64>(-1);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [progress, lastReported](qint64 received, qint64 total) {
                         // With 1,234,567 of 50,000,000 bytes the step is 24. When the total is
                         // unknown, a step is 65,536 bytes.
                         const qint64 step = total > 0 ? received * 1000 / total : received >> 16;
                         if (!progress || step == *lastReported) return;
                         *lastReported = step;
                         // The callback must run on the application object's thread, not on this
                         // worker. The values are captured by copy, because the call may run after
                         // this function has returned.
                         QMetaObject::invokeMethod(
                             QCoreApplication::instance(),
                             [progress, received, total] { progress(received, total); },
                             Qt::QueuedConnection);
                     });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The abort above may already have finished the reply before the loop was connected; waiting
    // then would never end.
    if (!reply->isFinished()) loop.exec();

    // Picks up bytes still unread when the reply finished.
    drain();
    // Must come before the delete, so that a later cancel cannot reach a reply that is gone.
    cancellation->attach(nullptr);
    QString failure = failureOf(*reply, *connectTimedOut);
    delete reply;
    // A failed write aborts the reply, so the network text would only describe that abort; the
    // disk error is the real cause.
    if (!writeError.isEmpty()) failure = writeError;
    if (!failure.isEmpty()) return failure;  // the writer drops what it has
    if (!file.commit()) return diskFullMessage;
    return {};
}

}  // namespace

QCoro::Task<DownloadOutcome> UpdateTransport::download(
    QString url, QString targetPath, Progress progress,
    std::shared_ptr<DownloadCancellation> cancellation) const {
    DownloadOutcome outcome;
    outcome.failure = refusalOf(url);
    if (!outcome.failure.isEmpty()) co_return outcome;
    // Replaced when null, so the worker can use it without checking.
    if (!cancellation) cancellation = std::make_shared<DownloadCancellation>();
    const QString partPath = targetPath + QStringLiteral(".part");
    // The future is named: GCC 12 destroys an awaited temporary future twice.
    QFuture<QString> transfer = QtConcurrent::run(
        backgroundPool(), [url, partPath, options = options_, progress, cancellation] {
            // The options were copied into the lambda, so the worker does not read the transport
            // object.
            return transferToFile(url, partPath, options, progress, cancellation);
        });
    outcome.failure = co_await transfer;
    outcome.cancelled = cancellation->requested();
    // A cancel wins even over a transfer that completed: the file is dropped and the target stays
    // untouched.
    if (outcome.cancelled) outcome.failure = cancelledMessage;
    if (!outcome.failure.isEmpty()) {
        QFile::remove(partPath);
        co_return outcome;
    }
    // An existing installer of the same name is replaced.
    QFile::remove(targetPath);
    // QFile::rename does not overwrite an existing file, which is why the old target is removed
    // first.
    if (!QFile::rename(partPath, targetPath)) {
        QFile::remove(partPath);
        outcome.failure = QStringLiteral("تعذر حفظ ملف التحديث: ") + targetPath;
    }
    co_return outcome;
}

}  // namespace dovrel
