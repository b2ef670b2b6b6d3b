#pragma once

#include <QLoggingCategory>

namespace dovrel {

// What this area writes to the log; "dovrel.quick_actions" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(logQuickActions)

}  // namespace dovrel
