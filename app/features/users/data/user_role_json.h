#pragma once

#include "features/users/domain/user_role.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace dovrel {

// The stored map of "user_roles_records": five keys in a fixed order.
nlohmann::ordered_json userRoleToJson(const UserRole& role);

// Reads a stored map leniently. None when it is not an object, its "permissions" is not a
// list or its "is_system" is not a boolean.
std::optional<UserRole> userRoleFromJson(const nlohmann::ordered_json& object);

}  // namespace dovrel
