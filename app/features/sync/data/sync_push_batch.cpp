#include "features/sync/data/sync_push_batch.h"

#include "features/users/data/user_password_codec.h"

#include <QDebug>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool isRoleEvent(const std::string& type) { return startsWith(type, "user_role_"); }

bool isUserEvent(const std::string& type) {
    return startsWith(type, "system_user_") || startsWith(type, "system_users_");
}

Json storedList(const Json& documents, const char* key) {
    const auto it = documents.find(key);
    if (it == documents.end() || it->is_null()) return Json::array();
    if (!it->is_array()) {
        qWarning("Dovrel Pos: the stored %s is not a list and is not pushed", key);
        return Json::array();
    }
    return *it;
}

}  // namespace

SyncPushBatch SyncPushBatch::collect(const QList<OfflineSyncJob>& jobs, const QList<Json>& events,
                                     const Json& documents) {
    SyncPushBatch batch;
    for (const OfflineSyncJob& job : jobs) {
        if (job.status != SyncQueueStatus::synced) batch.jobs.append(job);
    }

    const std::string debtType = debtPaymentEventType.toStdString();
    bool rolesChanged = false;
    bool usersChanged = false;
    for (const Json& event : events) {
        const std::string type = event.value("type", std::string());
        const bool isDebt = type == debtType;
        rolesChanged = rolesChanged || isRoleEvent(type);
        usersChanged = usersChanged || isUserEvent(type);
        if (isDebt) batch.debtPayments.push_back(event.value("payload", Json()));
        if (isDebt || isRoleEvent(type) || isUserEvent(type)) {
            batch.eventIds << QString::fromStdString(event.value("id", std::string()));
        }
    }

    if (rolesChanged) {
        for (const Json& role : storedList(documents, "user_roles_records")) {
            batch.roles.push_back(role);
        }
    }
    if (usersChanged) {
        for (const Json& user : storedList(documents, "users_records")) {
            if (auto plain = storedUserWithPlainPassword(user)) {
                batch.users.push_back(std::move(*plain));
            } else {
                qWarning("Dovrel Pos: a stored user whose password cannot be read is not pushed");
            }
        }
    }
    return batch;
}

}  // namespace dovrel
