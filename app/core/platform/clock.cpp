/*
 * Reads the system clock, floored to whole microseconds: 1.2345678 s becomes 1.234567 s.
 */
#include "core/platform/clock.h"

namespace dovrel {

TimePoint SystemClock::now() const {
    return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
}

}  // namespace dovrel
