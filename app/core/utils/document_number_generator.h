#pragma once

#include "core/utils/date_time.h"

#include <QString>

namespace dovrel {

// Human-readable document numbers: "SAL-20260419-0007". The caller supplies the sequence.
class DocumentNumberGenerator {
public:
    DocumentNumberGenerator() = delete;

    // The prefix, the local date as yyyyMMdd and the sequence padded to at least four digits.
    static QString generate(TimePoint date, int sequence, const QString& prefix);
};

}  // namespace dovrel
