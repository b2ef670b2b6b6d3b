/*
 * Maps the server's JSON answers to sessions. sessionFromLoginResponse() builds a whole session,
 * while refreshedSessionFromMe() lays a later answer over the current one. Both run
 * assertSessionPayloadConsistency() before filling in fields, and read text through jsonText(),
 * which leaves absent and null values to the caller's fallback. An incomplete store or a wrong
 * scope throws ApiException with a message for the user; a wrong JSON shape throws
 * std::invalid_argument.
 */
#include "features/auth/data/auth_payload.h"

#include "core/network/api_exception.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

// Static, because optionalObject() returns a reference that has to outlive the call.
const Json& emptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// The object under `key`; the empty object when the key is absent or null.
const Json& optionalObject(const Json& parent, const char* key, const char* what) {
    const auto it = parent.find(key);
    if (it == parent.end() || it->is_null()) return emptyObject();
    if (!it->is_object()) throw std::invalid_argument(std::string(what) + " is not an object");
    return *it;
}

// 7 and 7.9 both give 7, an absent or null id gives 0, and the text "7" throws.
std::int64_t userIdOf(const Json& user) {
    const auto it = user.find("id");
    if (it == user.end() || it->is_null()) return 0;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_number_float()) {
        const double id = std::trunc(it->get<double>());
        // The upper bound is exclusive: as a double, the largest int64 rounds up to 2^63, which no
        // longer fits. The lower bound, -2^63, is exact and may be included.
        if (std::isfinite(id) &&
            id >= static_cast<double>(std::numeric_limits<std::int64_t>::min()) &&
            id < static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(id);
        }
    }
    throw std::invalid_argument("user.id is not a number");
}

// Spaces alone do not count, but a numeric id such as 12 does, since jsonText() turns it into
// "12".
bool hasText(const Json& object, const char* key) {
    const auto text = jsonText(object, key);
    return text && !text->trimmed().isEmpty();
}

}  // namespace

// An empty string counts as present, so a caller's value_or() keeps it.
std::optional<QString> jsonText(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    // With `replace`, invalid UTF-8 is substituted; the default handler would throw.
    return QString::fromStdString(it->dump(-1, ' ', false, Json::error_handler_t::replace));
}

void assertSessionPayloadConsistency(bool platform, const std::optional<QString>& scope,
                                     const Json& store) {
    // A platform session needs no store, so neither test applies to it.
    if (platform) return;
    // One of the three identifiers is enough.
    if (!hasText(store, "uuid") && !hasText(store, "code") && !hasText(store, "id")) {
        throw ApiException(QStringLiteral(
            "بيانات المتجر المعادة من الخادم غير مكتملة، ولا يمكن متابعة الجلسة الحالية."));
    }
    // An absent scope passes and is stored as "tenant" by sessionFromLoginResponse(); any other
    // scope than "tenant" is refused.
    if (scope && *scope != QLatin1String("tenant")) {
        throw ApiException(QStringLiteral("نطاق الجلسة المعاد من الخادم غير صالح لهذا المستخدم."));
    }
}

AuthSession sessionFromLoginResponse(const Json& response, const QString& baseUrl,
                                     const QString& typedUsername, TimePoint now) {
    // find() gives end() on JSON that is not an object, so an answer that is a list or plain text
    // is refused here too.
    const auto userIt = response.find("user");
    if (userIt == response.end() || !userIt->is_object()) {
        throw std::invalid_argument("user is not an object");
    }
    const Json& user = *userIt;
    const Json& store = optionalObject(response, "store", "store");
    const std::optional<QString> scope = jsonText(response, "auth_scope");
    // An empty optional equals no text, so an answer without a scope is treated as a store
    // session.
    const bool platform = scope == QStringLiteral("platform");
    assertSessionPayloadConsistency(platform, scope, store);

    AuthSession s;
    s.accessToken = jsonText(response, "access_token")
                        .value_or(jsonText(response, "token").value_or(QString()));
    s.userId = userIdOf(user);
    s.username = jsonText(user, "username").value_or(typedUsername);
    s.displayName =
        jsonText(user, "name").value_or(jsonText(user, "username").value_or(typedUsername));
    s.baseUrl = baseUrl;
    // The fallback depends on the scope, so a platform session does not get the main branch of a
    // store.
    s.branchId =
        jsonText(user, "branch_id")
            .value_or(platform ? QStringLiteral("platform") : QStringLiteral("branch-main"));
    s.branchName =
        jsonText(user, "branch_name")
            .value_or(platform ? QStringLiteral("Platform") : QStringLiteral("الفرع الرئيسي"));
    s.authScope = scope.value_or(QStringLiteral("tenant"));
    s.storeId = jsonText(store, "id").value_or(QString());
    s.storeUuid = jsonText(store, "uuid").value_or(QString());
    s.storeCode = jsonText(store, "code").value_or(QString());
    s.storeName = jsonText(store, "name").value_or(QString());
    s.savedAt = now;
    return s;
}

// No value means that the answer changes nothing, so the caller has nothing to save.
std::optional<AuthSession> refreshedSessionFromMe(const Json& answer, const AuthSession& current,
                                                  TimePoint now) {
    const Json& store = optionalObject(answer, "store", "store");
    // Passing false makes a store compulsory in this answer and refuses the scope "platform".
    assertSessionPayloadConsistency(false, jsonText(answer, "auth_scope"), store);

    // The user is looked for under "data", then "user", and is otherwise the answer itself. The
    // first key that is not null wins, even when both are there.
    const Json* user = &answer;
    for (const char* key : {"data", "user"}) {
        const auto it = answer.find(key);
        if (it != answer.end() && !it->is_null()) {
            user = &*it;
            break;
        }
    }
    if (!user->is_object()) throw std::invalid_argument("the user of /me is not an object");

    AuthSession::Changes c;
    c.username = jsonText(*user, "username").value_or(current.username);
    // A username without a name becomes the display name; the current one stays only when both are
    // missing.
    c.displayName =
        jsonText(*user, "name").value_or(jsonText(*user, "username").value_or(current.displayName));
    c.branchId = jsonText(*user, "branch_id").value_or(current.branchId);
    c.branchName = jsonText(*user, "branch_name").value_or(current.branchName);
    // Missing store fields keep their current values, so an answer holding just the store's id
    // does not blank its name.
    c.storeId = jsonText(store, "id").value_or(current.storeId);
    c.storeUuid = jsonText(store, "uuid").value_or(current.storeUuid);
    c.storeCode = jsonText(store, "code").value_or(current.storeCode);
    c.storeName = jsonText(store, "name").value_or(current.storeName);

    // A field added to the changes above has to be compared here as well, or a change in it alone
    // would be dropped.
    const bool unchanged = c.username == current.username && c.displayName == current.displayName &&
                           c.branchId == current.branchId && c.branchName == current.branchName &&
                           c.storeId == current.storeId && c.storeUuid == current.storeUuid &&
                           c.storeCode == current.storeCode && c.storeName == current.storeName;
    if (unchanged) return std::nullopt;
    return current.copyWith(c, now);
}

}  // namespace dovrel
