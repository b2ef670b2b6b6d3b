#pragma once

#include <QLoggingCategory>

namespace dovrel {

// What this area writes to the log; "dovrel.stock" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(logStock)

}  // namespace dovrel
