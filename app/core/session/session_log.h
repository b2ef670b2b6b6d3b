#pragma once

#include <QLoggingCategory>

namespace dovrel {

// What this area writes to the log; "dovrel.session" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(logSession)

}  // namespace dovrel
