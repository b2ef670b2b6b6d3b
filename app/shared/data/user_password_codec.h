#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace dovrel {

// Stored form of a user's password: "dp1:" followed by the base64 of the bytes that the
// platform's data protection made of it. Never the password itself.
QString protectUserPassword(const QString& password);
bool isProtectedUserPassword(const QString& stored);
// The password behind a stored value. A value without the marker was stored in the clear by an
// older version and is taken as it is. None when a protected value cannot be unprotected (another
// user's key, or altered).
std::optional<QString> readUserPassword(const QString& stored);

// True when the stored user map holds its password in the clear.
bool holdsClearPassword(const nlohmann::ordered_json& storedUser);

// A stored user map for the request body of the sync push, with the password in the clear when
// one was set on this computer. A user stored without one (as the server's users come), or with
// the built-in default, goes without "password": the default is a local fallback for sign-in and
// never leaves the computer. None when the map is not an object or its password cannot be
// unprotected.
std::optional<nlohmann::ordered_json> storedUserWithPlainPassword(
    const nlohmann::ordered_json& storedUser);

}  // namespace dovrel
