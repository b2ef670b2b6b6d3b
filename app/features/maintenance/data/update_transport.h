#pragma once

#include "core/config/app_config.h"

#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

#include <QCoroTask>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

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

// A failed manifest fetch or download; the text is shown after the failure prefix.
class UpdateTransferError : public std::runtime_error {
public:
    explicit UpdateTransferError(const QString& text, bool cancelled = false)
        : std::runtime_error(text.toStdString()), text_(text), cancelled_(cancelled) {}
    const QString& text() const { return text_; }
    bool cancelled() const { return cancelled_; }

private:
    QString text_;
    bool cancelled_;
};

// Lets the owner of a running download stop it.
class DownloadCancellation {
public:
    void cancel();
    bool requested() const { return requested_; }
    void attach(QNetworkReply* reply);

private:
    bool requested_ = false;
    QPointer<QNetworkReply> reply_;
};

// A plain HTTP client for the update manifest and the installer: no access token, no store
// headers. Failures are thrown as UpdateTransferError to the awaiting caller.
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
    QCoro::Task<nlohmann::ordered_json> fetchManifest(QString url) const;
    // GET streamed into a temporary file beside `targetPath`, renamed over it when the transfer
    // has ended well; a failed or cancelled transfer leaves neither file.
    QCoro::Task<> download(QString url, QString targetPath, Progress progress,
                           std::shared_ptr<DownloadCancellation> cancellation) const;

    // Throws httpsRequiredMessage when https is required and `url` is anything else.
    void checkAddress(const QString& url) const;

private:
    UpdateTransportOptions options_;
};

}  // namespace dovrel
