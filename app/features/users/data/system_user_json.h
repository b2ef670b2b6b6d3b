#pragma once

#include "features/users/domain/system_user.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace dovrel {

// The stored map of "users_records": fourteen keys in a fixed order, the password protected.
nlohmann::ordered_json systemUserToJson(const SystemUser& user);

// Reads a stored map leniently. None when the element cannot be read: not an object, an
// "is_active" that is not a boolean, a "permission_overrides" that is not a list, or a protected
// password that cannot be unprotected.
std::optional<SystemUser> systemUserFromJson(const nlohmann::ordered_json& object);

}  // namespace dovrel
