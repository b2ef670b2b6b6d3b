#pragma once

#include "core/utils/date_time.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

// "SHR-" + the local date as yyyyMMdd + "-" + the sequence with at least four digits.
QString nextShortageNumber(TimePoint today, std::int64_t sequence);
// The sequence an entry number ends with: SHR-20260419-0042 is 42; none without digits there.
std::optional<std::int64_t> shortageNumberSequence(const QString& entryNumber);

}  // namespace dovrel
