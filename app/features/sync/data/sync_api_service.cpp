#include "features/sync/data/sync_api_service.h"

#include "features/sync/data/sync_payload_error.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

QByteArray jsonText(const Json& value) {
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A text as a JSON string, appended. Text with nothing to escape is written as it is, as the
// library would write it, without building a value for each of thousands of keys.
void appendQuoted(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const bool plain = std::all_of(utf8.cbegin(), utf8.cend(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\';
    });
    if (!plain) {
        out += jsonText(Json(utf8.toStdString()));
        return;
    }
    out += '"';
    out += utf8;
    out += '"';
}

// A stored object's members, without its braces; empty for an empty object.
QByteArrayView membersOf(const QByteArray& object) {
    QByteArrayView inner = QByteArrayView(object).trimmed();
    if (inner.size() < 2) return {};
    return inner.sliced(1, inner.size() - 2).trimmed();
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

QCoro::Task<Json> SyncApiService::pushSales(const ApiClient& client, const SyncPushBatch& batch) {
    return client.postObjectBody(QStringLiteral("/api/v1/sync/push-sales"), pushSalesBody(batch));
}

QByteArray SyncApiService::pushSalesBody(const SyncPushBatch& batch) {
    // The payloads are written in as stored: a long backlog is sent without reading and
    // writing every sale again.
    qsizetype size = 64;
    for (const OutgoingJob& job : batch.jobs) size += job.payload.size() + 160;
    QByteArray body;
    body.reserve(size);
    body += "{\"sales\":[";
    for (qsizetype i = 0; i < batch.jobs.size(); ++i) {
        const OutgoingJob& job = batch.jobs[i];
        if (i > 0) body += ',';
        body += "{\"idempotency_key\":";
        appendQuoted(body, job.id);
        body += ",\"reference_id\":";
        appendQuoted(body, job.referenceId);
        body += ",\"document_number\":";
        appendQuoted(body, job.documentNumber);
        const QByteArrayView members = membersOf(job.payload);
        if (!members.isEmpty()) {
            body += ',';
            body.append(members);
        }
        body += '}';
    }
    body += ']';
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
        ids.insert(QString::fromStdString(id.is_string() ? id.get<std::string>() : id.dump()));
    }
    return ids;
}

}  // namespace dovrel
