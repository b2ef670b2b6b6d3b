#pragma once

#include "core/state/state_controller.h"
#include "features/shortages/domain/shortage_filters_state.h"

namespace dovrel {

// The shortages screen's filters; the screen replaces them whole.
class ShortageFiltersController final : public StateController<ShortageFiltersState> {
public:
    ShortageFiltersController() = default;

    void replace(ShortageFiltersState filters) {
        if (filters != state()) setState(std::move(filters));
    }
};

}  // namespace dovrel
