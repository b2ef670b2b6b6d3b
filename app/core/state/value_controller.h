#pragma once

#include "core/state/state_controller.h"

#include <utility>

namespace dovrel {

// A plain value that a screen sets and others follow: a filter, a search text, a selection.
template <typename T>
class ValueController final : public StateController<T> {
public:
    explicit ValueController(T initial = T{}) : StateController<T>(std::move(initial)) {}

    void set(T value) { this->setState(std::move(value)); }
};

}  // namespace dovrel
