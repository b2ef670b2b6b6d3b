/*
 * Builds the sync requests and hands them to the client, returning its tasks without awaiting
 * them. Bootstrap and pull each come in two forms that send the same request and differ only in
 * how the answer is handed back. The push body is put together as text, because its sales are
 * already JSON, and syncedIds reads the ids out of a push answer.
 */
#include "features/sync/data/sync_api_service.h"

#include "features/sync/data/sync_payload_error.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

// Invalid UTF-8 is replaced instead of making dump throw, so one damaged text does not stop the
// whole push.
QByteArray jsonText(const Json& value) {
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace

QCoro::Task<Json> SyncApiService::bootstrap(const ApiClient& client) {
    return client.getObject(QStringLiteral("/api/v1/sync/bootstrap"));
}

QCoro::Task<Json> SyncApiService::pull(const ApiClient& client, const QString& cursor) {
    Json body = Json::object();
    body["cursor"] = cursor.toStdString();
    return client.postObject(QStringLiteral("/api/v1/sync/pull"), body);
}

QCoro::Task<ApiAnswerBody> SyncApiService::bootstrapBody(const ApiClient& client) {
    return client.getAnswerBody(QStringLiteral("/api/v1/sync/bootstrap"));
}

QCoro::Task<ApiAnswerBody> SyncApiService::pullBody(const ApiClient& client,
                                                    const QString& cursor) {
    Json body = Json::object();
    body["cursor"] = cursor.toStdString();
    return client.postAnswerBody(QStringLiteral("/api/v1/sync/pull"), body);
}

QCoro::Task<Json> SyncApiService::pushSales(const ApiClient& client, SyncPushBatch& batch) {
    return client.postObjectBody(QStringLiteral("/api/v1/sync/push-sales"), pushSalesBody(batch));
}

// Uses up the batch: its sales text is left empty, so a second call with the same batch would
// build a body without sales.
QByteArray SyncApiService::pushSalesBody(SyncPushBatch& batch) {
    // The entries were written from the stored payloads as they were read, after the body's
    // opening; a backlog's text becomes the body where it lies, not copied again. A batch
    // gathered without it gets it put in front.
    QByteArray body = std::exchange(batch.sales, QByteArray());
    // An empty sales text also comes through here and, with the bracket added next, ends as an
    // empty list.
    if (!body.startsWith(pushSalesOpening())) body.prepend(pushSalesOpening());
    body += ']';
    // The leading comma is valid because "sales" always stands before it; a batch with roles alone
    // continues as ],"user_roles":[...]}.
    const auto list = [&body](const char* key, const Json& items) {
        if (items.empty()) return;
        body += ",\"";
        body += key;
        body += "\":";
        body += jsonText(items);
    };
    list("customer_debt_payments", batch.debtPayments);
    list("user_roles", batch.roles);
    list("system_users", batch.users);
    body += '}';
    return body;
}

QSet<QString> SyncApiService::syncedIds(const Json& answer) {
    QSet<QString> ids;
    const auto it = answer.find("synced_ids");
    if (it == answer.end() || it->is_null()) return ids;
    if (!it->is_array()) throw SyncPayloadError(QStringLiteral("synced_ids"));
    for (const Json& id : *it) {
        // A string is taken without the quotes dump would add; a number 7 becomes "7", so both
        // forms compare with text ids.
        ids.insert(QString::fromStdString(id.is_string() ? id.get<std::string>() : id.dump()));
    }
    return ids;
}

}  // namespace dovrel
