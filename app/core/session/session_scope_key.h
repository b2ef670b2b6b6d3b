#pragma once

#include "core/session/auth_session.h"

#include <QString>

#include <optional>

namespace dovrel {

// Decides whether a change of session moves to another store: "guest" without a session,
// "platform" for a platform session, else the first non-blank store uuid, code or id (trimmed,
// case kept), else "tenant-" and the user id. Not the key that names the database file.
QString sessionScopeKey(const std::optional<AuthSession>& session);

}  // namespace dovrel
