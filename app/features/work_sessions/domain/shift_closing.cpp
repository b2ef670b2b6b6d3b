/*
 * Works out the closing difference and the status that follows from it, leaving the expected
 * balance unrounded.
 */
#include "features/work_sessions/domain/shift_closing.h"

#include "core/utils/money_rounding.h"

#include <cmath>

namespace dovrel {

ShiftClosing ShiftClosing::of(double expected, double counted, int decimalDigits) {
    ShiftClosing closing;
    closing.expected = expected;
    // Subtracting two rounded values can bring binary noise back, hence the outer rounding.
    closing.difference = MoneyRounding::round(MoneyRounding::round(counted, decimalDigits) -
                                                  MoneyRounding::round(expected, decimalDigits),
                                              decimalDigits);
    if (closing.difference == 0) {
        closing.difference = 0;  // never -0
        // Size decides, not sign: 249000 counted against 250000 gives -1000 and needsReview.
        closing.status = WorkShiftStatus::closed;
    } else if (std::fabs(closing.difference) >= reviewThreshold) {
        closing.status = WorkShiftStatus::needsReview;
    } else {
        closing.status = WorkShiftStatus::hasDifference;
    }
    return closing;
}

}  // namespace dovrel
