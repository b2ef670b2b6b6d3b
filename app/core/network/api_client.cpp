/*
 * Turns a path and optional JSON into an HTTP request, awaits the reply and gives back normalized
 * JSON or throws ApiException. The public calls build the request and its body at once, then pass
 * copies to a coroutine that touches no member of the client; the network manager is shared with
 * it and so outlives a dropped client. The transfer and the verdict on its success come first,
 * then unpacking, decoding and normalizing. Calls that return an ApiAnswerBody stop after the
 * transfer, which leaves the second half to readObjectBody.
 */
#include "core/network/api_client.h"

#include "core/network/answer_encoding.h"
#include "core/network/answer_reader.h"
#include "core/network/api_exception.h"
#include "core/network/api_request_logger.h"
#include "core/network/connect_timeout.h"
#include "core/network/network_failure_text.h"
#include "core/network/network_log.h"
#include "core/utils/text_sanitizer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <QCoroNetworkReply>
#include <QCoroSignal>

#include <utility>

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

// Counted on the raw text, before anything is built from it: the copy and the cleaning of an
// answer walk it level by level.
bool nestedDeeperThan(const QByteArray& raw, int limit) {
    // Brackets are counted, not paired: a mismatch is left to the parser. With a limit of 2, [[1]]
    // passes and [[[ is refused at its third bracket.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : raw) {
        if (inString) {
            // The character after a backslash is skipped, so the \" in "a\"[" does not end the
            // string and its bracket stays uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // Incremented before the comparison: exactly `limit` levels pass, and the next
                // opening bracket ends the scan early.
                if (++depth > limit) return true;
                break;
            case ']':
            case '}': --depth; break;
            default: break;
        }
    }
    return false;
}

// A JSON answer is decoded; anything else, or JSON that does not parse, arrives as text.
Json decodeBody(const QByteArray& raw, const QByteArray& contentType, std::optional<int> status) {
    // Tested before the content type, so an empty JSON answer is null rather than a parse failure;
    // normalize then makes {"data": null} of it, or throws when an object is required.
    if (raw.isEmpty()) return nullptr;
    if (contentType.toLower().contains("json")) {
        if (nestedDeeperThan(raw, ApiClient::maxAnswerDepth)) {
            throw ApiException(ApiClient::tooDeepMessage, status);
        }
        // With exceptions switched off, broken JSON comes back as a discarded value and falls
        // through to the text below.
        Json parsed = Json::parse(raw.cbegin(), raw.cend(), nullptr, false);
        if (!parsed.is_discarded()) return parsed;
    }
    // fromUtf8 replaces invalid bytes, so the string put into the JSON value is valid UTF-8.
    return QString::fromUtf8(raw).toStdString();
}

// A string is taken without its JSON quotes; any other value is written out as compact JSON, so a
// message of {"a":1} reads as that text. Invalid UTF-8 is replaced, since dump would otherwise
// throw.
QString textOf(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The server's own message wins over the local description, but only from an object body with a
// non-null "message". A 422 with {"message":"x"} gives x; a 422 with an HTML page gives the
// description. The status is kept either way.
ApiException mapError(std::optional<int> status, const Json& body, const QString& description) {
    if (status && body.is_object()) {
        const auto message = body.find("message");
        if (message != body.end() && !message->is_null()) {
            return ApiException(TextSanitizer::clean(textOf(*message)), status);
        }
    }
    return ApiException(description, status);
}

// Callers can rely on getting an object: a list [1,2] becomes {"data":[1,2]}, unless `objectOnly`
// turns it into an exception.
Json normalize(Json body, bool objectOnly, std::optional<int> status) {
    if (body.is_object()) return TextSanitizer::normalizePayload(std::move(body));
    if (objectOnly) throw ApiException(ApiClient::notAnObjectMessage, status);
    return Json{{"data", std::move(body)}};
}

// Unpacking recurses once: the inner body is built without a contentEncoding, so the second pass
// goes straight to decoding. The nesting limit is thereby checked on the unpacked bytes.
Json readBody(const ApiAnswerBody& body, bool objectOnly) {
    if (!body.contentEncoding.isEmpty()) {
        const std::optional<QByteArray> unpacked =
            unpackAnswerBody(body.raw, body.contentEncoding);
        if (!unpacked) throw ApiException(NetworkFailureText::unreadable, body.status);
        return readBody({*unpacked, body.contentType, body.status}, objectOnly);
    }
    Json decoded = decodeBody(body.raw, body.contentType, body.status);
    return normalize(std::move(decoded), objectOnly, body.status);
}

// Takes everything by value: it runs on after the client that started it may be gone. With
// `leftPacked`, the body is not unpacked here (the network would unpack it on the window's
// thread as it is read) but left to readBody.
QCoro::Task<ApiAnswerBody> exchange(std::shared_ptr<QNetworkAccessManager> network,
                                    QNetworkRequest request, QByteArray method,
                                    std::optional<QByteArray> body,
                                    std::chrono::milliseconds connectTimeout, bool logRequests,
                                    bool leftPacked = false) {
    const ApiRequestLogger logger;
    // Asked for by name, the encodings are no longer undone by the network.
    if (leftPacked) request.setRawHeader("Accept-Encoding", "gzip, deflate");
    if (logRequests) logger.onRequest(method, request);

    // Any method but GET is sent as a POST, with an empty body when none is given.
    QNetworkReply* reply = method == "GET" ? network->get(request)
                                           : network->post(request, body.value_or(QByteArray()));

    // The flag is shared with the timer's callback and means something only once the reply has
    // finished, so it is read after the co_await.
    const std::shared_ptr<bool> connectTimedOut = abortUnlessSentWithin(reply, connectTimeout);
    // Taken as it arrives, a piece per turn: a big answer read whole at once would hold the
    // window's thread for the copy of all of it.
    auto* reader = new AnswerReader(reply);
    co_await reply;

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without an HTTP answer the attribute is invalid; none is kept apart from a number, because
    // the failure texts and ApiException depend on the difference.
    const std::optional<int> status =
        statusAttribute.isValid() ? std::optional<int>(statusAttribute.toInt()) : std::nullopt;
    const QNetworkReply::NetworkError error = reply->error();
    // The user reads Arabic; the network's own description is for the log.
    const QString description = NetworkFailureText::of(error, status, *connectTimedOut);
    // Finishing does not mean the reader has handed over everything: when it reports a remainder,
    // the coroutine waits for it before taking the body.
    if (reader->readRest()) co_await qCoro(reader, &AnswerReader::drained);
    QByteArray raw = reader->take();
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const QByteArray encoding = leftPacked ? reply->rawHeader("Content-Encoding") : QByteArray();
    // Both conditions are needed: an unfollowed redirect can end without a network error, yet its
    // 3xx status is a failure here. Success also implies a status, which the dereference in the
    // logging below relies on.
    const bool succeeded =
        error == QNetworkReply::NoError && status && *status >= 200 && *status <= 299;
    if (!succeeded) {
        // Written whatever `logRequests` says, and without the query part of the address.
        qCWarning(logNetwork, "%s %s failed (%s): %s", method.constData(),
                  qUtf8Printable(reply->url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)),
                  status ? qUtf8Printable(QString::number(*status)) : "no answer",
                  qUtf8Printable(reply->errorString()));
    }
    if (logRequests) {
        if (succeeded) {
            logger.onResponse(*reply, *status);
        } else {
            logger.onError(*reply, status, reply->errorString());
        }
    }
    // The coroutine resumes inside the reply's own signal.
    reply->deleteLater();

    if (!succeeded) {
        // A refusal's body is small: unpacked here for its message.
        if (!encoding.isEmpty()) raw = unpackAnswerBody(raw, encoding).value_or(QByteArray());
        throw mapError(status, decodeBody(raw, contentType, status), description);
    }
    co_return ApiAnswerBody{raw, contentType, status, encoding};
}

// Runs exchange with `leftPacked` off: the network undoes the compression, contentEncoding stays
// empty and readBody decodes at once, on the thread that resumes the coroutine.
QCoro::Task<Json> send(std::shared_ptr<QNetworkAccessManager> network, QNetworkRequest request,
                       QByteArray method, std::optional<QByteArray> body,
                       std::chrono::milliseconds connectTimeout, bool logRequests,
                       bool objectOnly) {
    const ApiAnswerBody answer = co_await exchange(std::move(network), std::move(request),
                                                   std::move(method), std::move(body),
                                                   connectTimeout, logRequests);
    co_return readBody(answer, objectOnly);
}

// Compact JSON with non-ASCII text left as UTF-8; invalid bytes are replaced instead of making
// dump throw before the request is sent.
QByteArray bodyOf(const Json& data) {
    return QByteArray::fromStdString(data.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace

// The manager belongs to the thread that constructs the client, so calls must start on that
// thread, and it needs a running event loop for replies and for the manager's release.
ApiClient::ApiClient(QString baseUrl, ApiClientOptions options)
    : baseUrl_(std::move(baseUrl)),
      auth_(std::move(options.token)),
      connectTimeout_(options.connectTimeout),
      receiveTimeout_(options.receiveTimeout),
      logRequests_(options.logRequests),
      // Replies are children of the manager and may still be inside their own signals when the
      // last call ends, so the manager is released through the event loop.
      network_(new QNetworkAccessManager, [](QNetworkAccessManager* m) { m->deleteLater(); }) {
    defaultHeaders_.append(
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    if (!options.storeCode.isEmpty()) {
        defaultHeaders_.append({QByteArrayLiteral("X-Store-Code"), options.storeCode.toUtf8()});
    }
    if (!options.storeUuid.isEmpty()) {
        defaultHeaders_.append({QByteArrayLiteral("X-Store-Uuid"), options.storeUuid.toUtf8()});
    }
}

// Later steps overwrite earlier ones of the same name: default headers, then the call's own, then
// those of auth_. A caller can therefore replace Content-Type for one request, but not Accept.
QNetworkRequest ApiClient::requestFor(const QString& path,
                                      const QHash<QString, QString>& headers) const {
    // Joined as they are: no slash is added or removed between base address and path.
    QNetworkRequest request(QUrl(baseUrl_ + path));
    request.setTransferTimeout(static_cast<int>(receiveTimeout_.count()));
    for (const auto& [name, value] : defaultHeaders_) request.setRawHeader(name, value);
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    auth_.onRequest(request);
    return request;
}

// Not a coroutine itself: members are read before the task is returned, so nothing refers to the
// client later. The other calls follow the same pattern.
QCoro::Task<nlohmann::ordered_json> ApiClient::get(const QString& path) const {
    return send(network_, requestFor(path, {}), QByteArrayLiteral("GET"), std::nullopt,
                connectTimeout_, logRequests_, false);
}

QCoro::Task<nlohmann::ordered_json> ApiClient::getObject(const QString& path) const {
    return send(network_, requestFor(path, {}), QByteArrayLiteral("GET"), std::nullopt,
                connectTimeout_, logRequests_, true);
}

QCoro::Task<nlohmann::ordered_json> ApiClient::postObject(const QString& path,
                                                          const nlohmann::ordered_json& data) const {
    return send(network_, requestFor(path, {}), QByteArrayLiteral("POST"), bodyOf(data),
                connectTimeout_, logRequests_, true);
}

QCoro::Task<nlohmann::ordered_json> ApiClient::postObjectBody(const QString& path,
                                                              QByteArray body) const {
    return send(network_, requestFor(path, {}), QByteArrayLiteral("POST"), std::move(body),
                connectTimeout_, logRequests_, true);
}

// Passes `leftPacked` as true, so the result may still be compressed and its contentEncoding has
// to travel with it.
QCoro::Task<ApiAnswerBody> ApiClient::getAnswerBody(const QString& path) const {
    return exchange(network_, requestFor(path, {}), QByteArrayLiteral("GET"), std::nullopt,
                    connectTimeout_, logRequests_, true);
}

QCoro::Task<ApiAnswerBody> ApiClient::postAnswerBody(const QString& path,
                                                     const nlohmann::ordered_json& data) const {
    return exchange(network_, requestFor(path, {}), QByteArrayLiteral("POST"), bodyOf(data),
                    connectTimeout_, logRequests_, true);
}

// Uses nothing but its argument, which is what lets a worker run it without the client or its
// network manager.
nlohmann::ordered_json ApiClient::readObjectBody(const ApiAnswerBody& body) {
    return readBody(body, true);
}

QCoro::Task<nlohmann::ordered_json> ApiClient::post(const QString& path,
                                                    std::optional<nlohmann::ordered_json> data,
                                                    const QHash<QString, QString>& headers) const {
    std::optional<QByteArray> body;
    // No data means an empty body, whereas an optional that holds JSON null sends the text null.
    if (data) body = bodyOf(*data);
    return send(network_, requestFor(path, headers), QByteArrayLiteral("POST"), std::move(body),
                connectTimeout_, logRequests_, false);
}

}  // namespace dovrel
