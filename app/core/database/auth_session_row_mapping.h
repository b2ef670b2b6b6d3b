#pragma once

#include "core/database/db_row.h"
#include "core/platform/data_protection.h"
#include "core/session/auth_session.h"

namespace dovrel {

// The auth_session row (id 1), the access token protected.
DbRow authSessionToRow(const AuthSession& session, DataProtection& protection);
// Throws RowMappingError for a row that cannot be read: a required column missing or of another
// kind, saved_at that is not ISO-8601, a protected token that cannot be unprotected.
AuthSession authSessionFromRow(const DbRow& row, DataProtection& protection);

}  // namespace dovrel
