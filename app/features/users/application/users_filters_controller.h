#pragma once

#include "core/state/value_controller.h"
#include "features/users/domain/users_filters_state.h"

namespace dovrel {

// The users screen's filter; the screen replaces it whole.
using UsersFiltersController = ValueController<UsersFiltersState>;

}  // namespace dovrel
