#pragma once

#include <QLoggingCategory>

namespace dovrel {

// What this area writes to the log; "dovrel.daily_summary" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(logDailySummary)

}  // namespace dovrel
