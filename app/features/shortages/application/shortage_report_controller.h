#pragma once

#include "core/state/state_controller.h"
#include "features/shortages/domain/shortage_report_state.h"

namespace dovrel {

// The report's period and custom dates; the screen replaces them whole.
class ShortageReportController final : public StateController<ShortageReportState> {
public:
    ShortageReportController() = default;

    void replace(ShortageReportState report) {
        if (report != state()) setState(std::move(report));
    }
};

}  // namespace dovrel
