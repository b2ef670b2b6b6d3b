/*
 * Declares the services' logging category for the sources that use it.
 */
#pragma once

#include <QLoggingCategory>

namespace dovrel {

Q_DECLARE_LOGGING_CATEGORY(logServices)

}  // namespace dovrel
