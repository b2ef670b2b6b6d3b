#pragma once

#include <QLoggingCategory>

namespace dovrel {

// What this area writes to the log; "dovrel.branches" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(logBranches)

}  // namespace dovrel
