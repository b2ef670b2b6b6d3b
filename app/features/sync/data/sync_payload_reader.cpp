/*
 * Turns a parsed server answer into a SyncPayload, looking up each known key and passing its value
 * to the matching record reader. An absent key leaves its field unset, and unknown keys are
 * ignored. The payload is returned only once every present key has been read, so an exception on
 * the way leaves the caller with no partial result.
 */
#include "features/sync/data/sync_payload_reader.h"

#include "features/sync/data/sync_payload_error.h"
#include "features/sync/data/sync_record_readers.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

// Null means the key is absent; a key holding JSON null still gives a pointer, so its reader runs.
// The pointer is into the answer and must not outlive it.
const Json* keyOf(const Json& answer, const char* key) {
    const auto it = answer.find(key);
    return it == answer.end() ? nullptr : &*it;
}

template <typename Read>
auto readIfPresent(const Json& answer, const char* key, Read read)
    -> std::optional<decltype(read(Json()))> {
    if (const Json* value = keyOf(answer, key)) return read(*value);
    return std::nullopt;
}

}  // namespace

SyncPayload readSyncPayload(const Json& answer, TimePoint readTime) {
    if (!answer.is_object()) throw SyncPayloadError(QStringLiteral("answer"));
    using R = SyncRecordReaders;
    SyncPayload payload;
    payload.branches = readIfPresent(answer, "branches", R::branches);
    payload.categories = readIfPresent(answer, "categories", R::categories);
    payload.products = readIfPresent(answer, "products", R::products);
    payload.customers = readIfPresent(answer, "customers", R::customers);
    payload.paymentMethods = readIfPresent(answer, "payment_methods", R::paymentMethods);
    payload.userRoles = readIfPresent(answer, "user_roles", R::userRoles);
    payload.systemUsers = readIfPresent(answer, "system_users", R::systemUsers);
    payload.debtPayments = readIfPresent(answer, "customer_debt_payments", [&](const Json& v) {
        return R::debtPayments(v, readTime);
    });
    // Unlike the lists, settings do not tell absent from null: both keep the empty object.
    if (const Json* settings = keyOf(answer, "settings_pos"); settings && !settings->is_null()) {
        if (!settings->is_object()) throw SyncPayloadError(QStringLiteral("settings_pos"));
        payload.settings = *settings;
    }
    return payload;
}

}  // namespace dovrel
