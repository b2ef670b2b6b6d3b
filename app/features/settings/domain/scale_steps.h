#pragma once

namespace dovrel {

// A slider of scales in steps of 0.1 from `minimum`: step 0 is the minimum, `steps` the maximum.
// Only step values are ever stored through it.
struct ScaleSteps {
    double minimum = 0.8;
    int steps = 6;

    // The step that shows a stored value: the nearest one, held inside the range.
    int stepOf(double value) const;
    // Rounded to one decimal, so 0.8 + 3 x 0.1 is stored as 1.1.
    double valueAt(int step) const;

    static ScaleSteps invoiceFont() { return {0.8, 6}; }
    static ScaleSteps labelFont() { return {0.8, 7}; }
    static ScaleSteps labelBarcode() { return {0.8, 8}; }
};

}  // namespace dovrel
