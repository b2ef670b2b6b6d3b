/*
 * Puts the current time behind an interface, so callers can be given another clock.
 */
#pragma once

#include "core/utils/date_time.h"

namespace dovrel {

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint now() const override;
};

}  // namespace dovrel
