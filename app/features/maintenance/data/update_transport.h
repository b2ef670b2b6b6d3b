#pragma once

#include "core/config/app_config.h"

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <QCoroTask>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

class QNetworkReply;

namespace dovrel {

// How the update manifest and the installer are fetched.
struct UpdateTransportOptions {
    // Plain http is refused: an update must come over https.
    bool requireHttps = AppConfig::isProduction();
    // Trusted besides the system's authorities.
    QList<QSslCertificate> extraCaCertificates{};
    std::chrono::milliseconds manifestConnectTimeout{std::chrono::seconds(10)};
    std::chrono::milliseconds manifestReceiveTimeout{std::chrono::seconds(25)};
    std::chrono::milliseconds downloadConnectTimeout{std::chrono::seconds(20)};
    std::chrono::milliseconds downloadReceiveTimeout{std::chrono::seconds(1200)};
};

// What a fetch or a download ended with; an empty failure text is a success.
struct ManifestAnswer {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    QString failure;
};

struct DownloadOutcome {
    QString failure;  // shown after the failure prefix
    bool cancelled = false;
};

// Lets the owner of a running download stop it from the UI thread while the transfer runs on
// a worker thread.
class DownloadCancellation {
public:
    void cancel();
    bool requested() const { return requested_; }
    // The worker's reply while it runs, none after.
    void attach(QNetworkReply* reply);

private:
    std::atomic<bool> requested_{false};
    std::mutex mutex_;
    QNetworkReply* reply_ = nullptr;
};

// A plain HTTP client for the update manifest and the installer: no access token, no store
// headers. Nothing is thrown: failures come back as text.
class UpdateTransport {
public:
    using Progress = std::function<void(qint64 received, qint64 total)>;

    static inline const QString httpsRequiredMessage =
        QStringLiteral("عنوان التحديث يجب أن يستخدم اتصالًا آمنًا (https).");
    static inline const QString notAnObjectMessage =
        QStringLiteral("رد التحديث ليس كائن JSON.");
    static inline const QString cancelledMessage = QStringLiteral("أُلغي التنزيل.");

    explicit UpdateTransport(UpdateTransportOptions options = {});

    // GET; the body must be a JSON object (an empty body is an empty object).
    QCoro::Task<ManifestAnswer> fetchManifest(QString url) const;
    // GET streamed into a temporary file beside `targetPath`, renamed over it when the transfer
    // has ended well; a failed or cancelled transfer leaves neither file. The transfer and the
    // writes run on a worker thread; `progress` is called on the UI thread.
    QCoro::Task<DownloadOutcome> download(QString url, QString targetPath, Progress progress,
                                          std::shared_ptr<DownloadCancellation> cancellation) const;

    // Why `url` may not be fetched (httpsRequiredMessage when https is required and it is
    // anything else), or the empty text.
    QString refusalOf(const QString& url) const;

private:
    UpdateTransportOptions options_;
};

}  // namespace dovrel
