#pragma once

#include "features/shortages/domain/shortage_entry.h"

#include <QString>
#include <QStringList>

namespace dovrel {

// The report's CSV: its header, one row per entry, and the suggested file name
// "shortages_yyyyMMdd_HHmm.csv".
QStringList shortageCsvHeader();
QStringList shortageCsvRow(const ShortageEntry& entry, const QString& branchName);
QString shortageCsvFileName(TimePoint now);

}  // namespace dovrel
