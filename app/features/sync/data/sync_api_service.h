#pragma once

#include "core/network/api_client.h"
#include "features/sync/data/sync_push_batch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <QCoroTask>
#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// The sync requests to the platform API server. Each returns the client's task at once, so
// the client may go while the request runs; failures arrive as ApiException, and so does an
// answer that is not a JSON object.
class SyncApiService {
public:
    SyncApiService() = delete;

    // GET "/api/v1/sync/bootstrap": the store's whole data.
    static QCoro::Task<nlohmann::ordered_json> bootstrap(const ApiClient& client);
    // POST "/api/v1/sync/pull" {"cursor": cursor}: the changes after the cursor.
    static QCoro::Task<nlohmann::ordered_json> pull(const ApiClient& client, const QString& cursor);
    // The same two as their answers' bodies, to be read on a worker (ApiClient::readObjectBody).
    static QCoro::Task<ApiAnswerBody> bootstrapBody(const ApiClient& client);
    static QCoro::Task<ApiAnswerBody> pullBody(const ApiClient& client, const QString& cursor);
    // POST "/api/v1/sync/push-sales"; the answer's "synced_ids" names the stored jobs.
    // The batch's sales text moves into the request.
    static QCoro::Task<nlohmann::ordered_json> pushSales(const ApiClient& client,
                                                         SyncPushBatch& batch);

    // The JSON text of the body: "sales" always, the other lists only when they are not empty.
    // Each sale is its queued payload after "idempotency_key", "reference_id" and
    // "document_number", the payload's text written in as stored.
    // The batch's sales text, which begins with pushSalesOpening(), moves into the body.
    static QByteArray pushSalesBody(SyncPushBatch& batch);
    // What the body begins with, the "sales" list opened.
    static QByteArrayView pushSalesOpening() { return "{\"sales\":["; }
    // The push answer's "synced_ids", each by its text form; none when absent or null. Throws
    // SyncPayloadError when it is not a list.
    static QSet<QString> syncedIds(const nlohmann::ordered_json& answer);
};

}  // namespace dovrel
