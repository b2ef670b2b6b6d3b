#pragma once

#include <QLoggingCategory>

namespace dovrel {

// What this area writes to the log; "dovrel.users" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(logUsers)

}  // namespace dovrel
