#pragma once

#include <QLoggingCategory>

namespace dovrel {

// What this area writes to the log; "dovrel.work_sessions" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(logWorkSessions)

}  // namespace dovrel
