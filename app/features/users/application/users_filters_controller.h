#pragma once

#include "core/state/state_controller.h"
#include "features/users/domain/users_filters_state.h"

namespace dovrel {

// The users screen's filter; the screen replaces it whole.
class UsersFiltersController final : public StateController<UsersFiltersState> {
public:
    using StateController::setState;
};

}  // namespace dovrel
