#pragma once

#include "features/work_sessions/domain/work_shift.h"

namespace dovrel {

// The demo store's one closed shift, without a difference.
WorkShift seedWorkShift();

}  // namespace dovrel
