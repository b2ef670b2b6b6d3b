/*
 * Defines, once for the program, the log category its header declares.
 */
#include "features/excel_import/excel_import_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logExcelImport, "dovrel.excel_import")

}  // namespace dovrel
