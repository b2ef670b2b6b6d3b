#pragma once

#include "core/network/api_client_options.h"
#include "core/network/auth_interceptor.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkRequest;

namespace dovrel {

// A successful answer as it came, not yet decoded: still compressed as the server sent it
// (`contentEncoding`), which readObjectBody undoes.
struct ApiAnswerBody {
    QByteArray raw;
    QByteArray contentType;
    std::optional<int> status;
    QByteArray contentEncoding{};
};

// A JSON client of the platform API server. Answers come back as JSON objects whose texts are
// repaired and trimmed (anything but an object arrives as {"data": answer}); every transport or
// HTTP failure is thrown as ApiException to the awaiting caller, and so is an answer nested
// deeper than maxAnswerDepth, whatever its status. Several calls may run at once.
// A call keeps what it needs, so the client may be dropped while calls are in flight.
class ApiClient {
public:
    // No endpoint answers with more than a few levels; a deeper answer is refused before it is
    // built or cleaned.
    static constexpr int maxAnswerDepth = 64;
    static inline const QString tooDeepMessage =
        QStringLiteral("رفض التطبيق رد الخادم: بياناته متداخلة بعمق غير مقبول.");
    static inline const QString notAnObjectMessage =
        QStringLiteral("وصل من الخادم رد غير صالح: ليس بيانات منظمة كما يجب.");

    explicit ApiClient(QString baseUrl, ApiClientOptions options = {});

    const QString& baseUrl() const { return baseUrl_; }

    // `path` is appended to the base address.
    QCoro::Task<nlohmann::ordered_json> get(const QString& path) const;
    // `data` is sent as the JSON body; `headers` are added to this request only.
    QCoro::Task<nlohmann::ordered_json> post(
        const QString& path, std::optional<nlohmann::ordered_json> data = std::nullopt,
        const QHash<QString, QString>& headers = {}) const;

    // For endpoints that promise a JSON object: any other successful answer (a page, a list,
    // an empty or broken body) fails with ApiException(notAnObjectMessage, its status).
    QCoro::Task<nlohmann::ordered_json> getObject(const QString& path) const;
    QCoro::Task<nlohmann::ordered_json> postObject(const QString& path,
                                                   const nlohmann::ordered_json& data) const;
    // The same with the body already written as JSON text, sent as it is.
    QCoro::Task<nlohmann::ordered_json> postObjectBody(const QString& path,
                                                       QByteArray body) const;

    // For an answer too big to decode on the window's thread: the body of a successful answer
    // as it came, not even unpacked, for readObjectBody on a worker. Failures are thrown as by
    // getObject.
    QCoro::Task<ApiAnswerBody> getAnswerBody(const QString& path) const;
    QCoro::Task<ApiAnswerBody> postAnswerBody(const QString& path,
                                              const nlohmann::ordered_json& data) const;
    // What getObject makes of such a body, cleaned texts and all; on any thread. Throws
    // ApiException as getObject does.
    static nlohmann::ordered_json readObjectBody(const ApiAnswerBody& body);

private:
    QNetworkRequest requestFor(const QString& path, const QHash<QString, QString>& headers) const;

    QString baseUrl_;
    QList<std::pair<QByteArray, QByteArray>> defaultHeaders_;
    AuthInterceptor auth_;
    std::chrono::milliseconds connectTimeout_;
    std::chrono::milliseconds receiveTimeout_;
    bool logRequests_;
    std::shared_ptr<QNetworkAccessManager> network_;
};

}  // namespace dovrel
