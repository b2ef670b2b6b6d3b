/*
 * Declares the reports' logging category for the files that log to it.
 */
#pragma once

#include <QLoggingCategory>

namespace dovrel {

Q_DECLARE_LOGGING_CATEGORY(logReports)

}  // namespace dovrel
