#pragma once

#include <QLoggingCategory>

namespace dovrel {

// What this area writes to the log; "dovrel.excel_import" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(logExcelImport)

}  // namespace dovrel
