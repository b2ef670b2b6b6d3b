#pragma once

#include "core/state/state_controller.h"

namespace dovrel {

// The offline-mode switch. Never stored: off at every start and after every store switch.
// While it is on, sales are queued for a later push and no exchange with the server runs.
class OfflineModeController final : public StateController<bool> {
public:
    OfflineModeController() : StateController(false) {}

    void set(bool on) {
        if (on != state()) setState(on);
    }
};

}  // namespace dovrel
