#pragma once

#include "features/sync/data/offline_sales_queue.h"

#include <QList>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace dovrel {

// What one push sends, gathered from the queue, the offline events and the stored user and
// role documents.
struct SyncPushBatch {
    static inline const QString debtPaymentEventType =
        QStringLiteral("customer_debt_payment_recorded");

    QStringList jobIds{};  // every job not yet synced whose sale could be read, newest first
    // The request's opening (SyncApiService::pushSalesOpening), then the entries of its "sales"
    // list, comma-separated.
    QByteArray sales{};
    nlohmann::ordered_json debtPayments = nlohmann::ordered_json::array();
    nlohmann::ordered_json roles = nlohmann::ordered_json::array();
    nlohmann::ordered_json users = nlohmann::ordered_json::array();  // plain passwords
    QStringList eventIds{};  // deleted once the server has answered
    // A stored user's password could not be read: no user list goes, and the user events stay.
    bool usersWithheld = false;

    bool isEmpty() const {
        return jobIds.isEmpty() && debtPayments.empty() && roles.empty() && users.empty();
    }

    // `jobs` are those still waiting; jobs left in "syncing" by a push that never ended are
    // sent again: the server knows them by their idempotency key. `documents` holds the stored "user_roles_records" and
    // "users_records"; the lists go only when an event says they changed.
    static SyncPushBatch collect(OutgoingJobs jobs,
                                 const QList<nlohmann::ordered_json>& events,
                                 const nlohmann::ordered_json& documents);
};

}  // namespace dovrel
