#pragma once

#include "core/state/state_controller.h"

namespace dovrel::test {

struct CounterState {
    int value = 0;
    int generation = 0;  // which build of the provider made this controller
};

class CounterController : public StateController<CounterState> {
public:
    explicit CounterController(int generation) : StateController(CounterState{0, generation}) {}
    void bump() { setState({state().value + 1, state().generation}); }
};

}  // namespace dovrel::test
