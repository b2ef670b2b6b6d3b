#pragma once

#include "features/work_sessions/domain/work_shift_status.h"

namespace dovrel {

// The closing count against the expected balance, both taken at the currency's decimal digits
// so that binary noise in the running totals is never a difference.
struct ShiftClosing {
    double expected = 0;    // as the totals give it
    double difference = 0;  // counted minus expected, at the currency's decimals
    WorkShiftStatus status = WorkShiftStatus::closed;

    static constexpr double reviewThreshold = 1000;

    // closed without a difference, needsReview from 1000 in size, hasDifference below.
    static ShiftClosing of(double expected, double counted, int decimalDigits);
};

}  // namespace dovrel
