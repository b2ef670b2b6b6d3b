#pragma once

#include <QLoggingCategory>

namespace dovrel {

// What start-up and the app's frame write to the log; "dovrel.shell" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(logShell)

}  // namespace dovrel
