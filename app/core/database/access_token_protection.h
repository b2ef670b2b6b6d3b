#pragma once

#include "core/platform/data_protection.h"

#include <QString>

#include <optional>

namespace dovrel {

// The stored form of a session's access token: "dp1:" + base64 of the protected bytes.
QString protectAccessToken(const QString& token, DataProtection& protection);
bool isProtectedAccessToken(const QString& stored);
// The token of a stored value. A value without the prefix was written in the clear by an older
// version and is taken as it is. None when a protected value cannot be unprotected.
std::optional<QString> readStoredAccessToken(const QString& stored, DataProtection& protection);

}  // namespace dovrel
