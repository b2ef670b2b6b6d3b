#pragma once

#include "core/utils/date_time.h"
#include "core/session/auth_session.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace dovrel {

// The plain text of a value (a number 12 gives "12"); none when the key is absent or null.
std::optional<QString> jsonText(const nlohmann::ordered_json& object, const char* key);

// Refuses a session the server described inconsistently: a store session needs a non-blank
// store uuid, code or id, and a scope, when one is given, must be "tenant". A platform session
// is not checked. The errors carry no status code.
void assertSessionPayloadConsistency(bool platform, const std::optional<QString>& scope,
                                     const nlohmann::ordered_json& store);

// The session a login answer describes. `baseUrl` and `typedUsername` come trimmed. Throws
// ApiException from the consistency checks, std::invalid_argument when "user" is not an object,
// its "id" not a number, or "store" present but not an object.
AuthSession sessionFromLoginResponse(const nlohmann::ordered_json& response, const QString& baseUrl,
                                     const QString& typedUsername, TimePoint now);

// The session refreshed with the user, branch and store values of a "/api/v1/me" answer (each
// missing value keeps the session's); none when all of them equal the session's. Throws like
// sessionFromLoginResponse.
std::optional<AuthSession> refreshedSessionFromMe(const nlohmann::ordered_json& answer,
                                                  const AuthSession& current, TimePoint now);

}  // namespace dovrel
