#include "features/sync/data/sync_api_service.h"

#include "features/sync/data/sync_payload_error.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

Json pushedSale(const OfflineSyncJob& job) {
    Json sale = Json::object();
    sale["idempotency_key"] = job.id.toStdString();
    sale["reference_id"] = job.referenceId.toStdString();
    sale["document_number"] = job.documentNumber.toStdString();
    for (const auto& [key, value] : job.payload.items()) sale[key] = value;
    return sale;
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
    return client.postObject(QStringLiteral("/api/v1/sync/push-sales"), pushSalesBody(batch));
}

Json SyncApiService::pushSalesBody(const SyncPushBatch& batch) {
    Json sales = Json::array();
    for (const OfflineSyncJob& job : batch.jobs) sales.push_back(pushedSale(job));
    Json body = Json::object();
    body["sales"] = std::move(sales);
    if (!batch.debtPayments.empty()) body["customer_debt_payments"] = batch.debtPayments;
    if (!batch.roles.empty()) body["user_roles"] = batch.roles;
    if (!batch.users.empty()) body["system_users"] = batch.users;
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
