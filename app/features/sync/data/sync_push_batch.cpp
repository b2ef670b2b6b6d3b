/*
 * Gathers what one push sends into a single batch: the waiting sales, the debt payments, and the
 * role and user lists when an event reports a change. The events are walked once and sorted by
 * type. Debt and role events are listed for deletion at once, while user events wait until the
 * whole user list could be built.
 */
#include "features/sync/data/sync_push_batch.h"

#include "features/sync/sync_log.h"
#include "shared/data/user_password_codec.h"

#include <QDebug>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

// rfind from position 0 can match at the very start only, so the rest of the text is not searched.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool isRoleEvent(const std::string& type) { return startsWith(type, "user_role_"); }

// Both prefixes are needed: system_users_x has an s where system_user_ wants the underscore, so
// the first test misses it.
bool isUserEvent(const std::string& type) {
    return startsWith(type, "system_user_") || startsWith(type, "system_users_");
}

Json storedList(const Json& documents, const char* key) {
    const auto it = documents.find(key);
    if (it == documents.end() || it->is_null()) return Json::array();
    if (!it->is_array()) {
        qCWarning(logSync, "the stored %s is not a list and is not pushed", key);
        return Json::array();
    }
    return *it;
}

}  // namespace

SyncPushBatch SyncPushBatch::collect(OutgoingJobs jobs, const QList<Json>& events,
                                     const Json& documents) {
    SyncPushBatch batch;
    batch.jobIds = std::move(jobs.ids);
    batch.sales = std::move(jobs.sales);

    const std::string debtType = debtPaymentEventType.toStdString();
    bool rolesChanged = false;
    QStringList userEventIds;
    // An event of another type matches no branch, so its id stays out of eventIds and it is not
    // listed for deletion.
    for (const Json& event : events) {
        const std::string type = event.value("type", std::string());
        const QString id = QString::fromStdString(event.value("id", std::string()));
        if (type == debtType) {
            batch.debtPayments.push_back(event.value("payload", Json()));
            batch.eventIds << id;
        } else if (isRoleEvent(type)) {
            rolesChanged = true;
            batch.eventIds << id;
        } else if (isUserEvent(type)) {
            userEventIds << id;
        }
    }

    if (rolesChanged) {
        for (const Json& role : storedList(documents, "user_roles_records")) {
            batch.roles.push_back(role);
        }
    }
    if (!userEventIds.isEmpty()) {
        // A server that replaces its list would delete a user left out of it: the whole list
        // or none. The events stay, so the list goes with a later push.
        Json users = Json::array();
        for (const Json& user : storedList(documents, "users_records")) {
            // With three users and an unreadable second password, the loop stops at the second:
            // the half-built local list is dropped and batch.users stays empty.
            auto plain = storedUserWithPlainPassword(user);
            if (!plain) {
                qCWarning(logSync, "a stored user's password cannot be read; no user list is "
                         "pushed");
                batch.usersWithheld = true;
                break;
            }
            users.push_back(std::move(*plain));
        }
        if (!batch.usersWithheld) {
            batch.users = std::move(users);
            batch.eventIds << userEventIds;
        }
    }
    return batch;
}

}  // namespace dovrel
