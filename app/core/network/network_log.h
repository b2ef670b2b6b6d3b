#pragma once

#include <QLoggingCategory>

namespace dovrel {

// Failed requests with the network's own description; "dovrel.network" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(logNetwork)

}  // namespace dovrel
