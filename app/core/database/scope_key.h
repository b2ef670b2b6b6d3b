#pragma once

#include "core/session/auth_session.h"

#include <QString>

#include <optional>

namespace dovrel {

// The key that names a store's operational database: none without a store session, else the
// first non-blank of store uuid, store code, store id and user name, trimmed, lower-cased,
// every character outside a-z 0-9 _ - made "_" and runs of "_" made one.
std::optional<QString> scopeKeyForSession(const std::optional<AuthSession>& session);

// "dovrel_pos_" + key + ".sqlite".
QString operationalDatabaseFileName(const QString& scopeKey);

}  // namespace dovrel
