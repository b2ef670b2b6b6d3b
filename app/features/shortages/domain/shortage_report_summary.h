#pragma once

#include <cstdint>

namespace dovrel {

// Counts of the entries a report or a filtered list holds; the entries themselves are read
// a page at a time.
struct ShortageReportSummary {
    std::int64_t totalEntries = 0;
    std::int64_t totalQuantity = 0;
    std::int64_t freshCount = 0;
    std::int64_t preparingCount = 0;
    std::int64_t completedCount = 0;
    std::int64_t cancelledCount = 0;

    friend bool operator==(const ShortageReportSummary&, const ShortageReportSummary&) = default;
};

}  // namespace dovrel
