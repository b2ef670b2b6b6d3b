#pragma once

#include <QLoggingCategory>

namespace dovrel {

// What this area writes to the log; "dovrel.cash_boxes" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(logCashBoxes)

}  // namespace dovrel
