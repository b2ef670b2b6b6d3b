/*
 * Converts between scales and slider steps: from minimum 0.8, a value of 1.14 rounds 3.4 to step
 * 3, and non-finite values give 0.
 */
#include "features/settings/domain/scale_steps.h"

#include <algorithm>
#include <cmath>

namespace dovrel {

int ScaleSteps::stepOf(double value) const {
    if (!std::isfinite(value)) return 0;
    const long step = std::lround((value - minimum) * 10);
    return static_cast<int>(std::clamp<long>(step, 0, steps));
}

double ScaleSteps::valueAt(int step) const {
    const int held = std::clamp(step, 0, steps);
    return std::round((minimum + held * 0.1) * 10) / 10;
}

}  // namespace dovrel
