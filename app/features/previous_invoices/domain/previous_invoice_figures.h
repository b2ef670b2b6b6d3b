#pragma once

#include <cstdint>

namespace dovrel {

// The four figures over the recorded sales that pass the filter.
struct PreviousInvoiceFigures {
    std::int64_t count = 0;
    double total = 0;
    double paid = 0;
    double remaining = 0;  // what is still owed, an overpaid sale counting 0

    friend bool operator==(const PreviousInvoiceFigures&, const PreviousInvoiceFigures&) = default;
};

}  // namespace dovrel
