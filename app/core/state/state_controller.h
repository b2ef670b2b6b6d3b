#pragma once

#include "core/state/controller.h"

#include <utility>

namespace dovrel {

// A controller that owns one immutable state value and replaces it whole on every change, so a
// reader never sees a half-updated state.
template <typename S>
class StateController : public Controller {
public:
    const S& state() const { return state_; }

protected:
    explicit StateController(S initial = S{}) : state_(std::move(initial)) {}

    void setState(S next) {
        state_ = std::move(next);
        Q_EMIT changed();
    }

    // Changes the state where it is, for a change of one element of a long state:
    // the state is copied only when a reader still shares it.
    template <typename Change>
    void updateState(Change change) {
        change(state_);
        Q_EMIT changed();
    }

private:
    S state_;
};

}  // namespace dovrel
