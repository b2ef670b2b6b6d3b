#pragma once

#include "core/utils/date_time.h"
#include "features/shortages/domain/shortage_entry.h"
#include "features/shortages/domain/shortage_filters_state.h"
#include "features/shortages/domain/shortage_report_state.h"
#include "features/shortages/domain/shortage_report_summary.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace dovrel {

class SqliteDatabase;

// Which stored entries a list, a report or its counts take.
struct ShortageQuery {
    ShortageFiltersState filters;
    // Products whose barcode holds the search; their entries pass the search too.
    QStringList barcodeMatches;
    // The list's search also looks at the supplier's name; the report's does not.
    bool searchSupplierName = true;
    std::optional<ShortagePeriodBounds> period;
};

// Entries newest added first and where the next page starts: below the seq of the last row.
struct ShortagePage {
    QList<ShortageEntry> entries;
    std::optional<std::int64_t> nextBelow;  // none: nothing more
};

// Every function runs inside the caller's transaction on the store's database.

// Above every stored entry; a taken id is thrown as a database error, never replaced.
void insertShortageEntry(SqliteDatabase& db, const ShortageEntry& entry);
// In its place; false when no entry has its id.
bool updateShortageEntry(SqliteDatabase& db, const ShortageEntry& entry);
bool deleteShortageEntry(SqliteDatabase& db, const QString& id);
std::optional<ShortageEntry> readShortageEntry(SqliteDatabase& db, const QString& id,
                                               TimePoint readTime);
bool isShortageIdTaken(SqliteDatabase& db, const QString& id);
std::int64_t countShortageEntries(SqliteDatabase& db);

// The highest sequence an entry number was ever given here, deleted entries included.
std::int64_t lastShortageSequence(SqliteDatabase& db);
// Remembers a sequence as given, so that it is not given again after a deletion.
void keepShortageSequence(SqliteDatabase& db, std::int64_t sequence);

// Reads the rows taken over from the old document once: each gets its columns and its
// data as the store writes it; one that cannot be read moves to unread_records. Gives how
// many rows were read.
int readyMovedShortageRows(SqliteDatabase& db, TimePoint readTime);
// Whether rows taken over from the old document still wait to be read once.
bool hasMovedShortageRows(SqliteDatabase& db);

ShortagePage readShortagePage(SqliteDatabase& db, const ShortageQuery& query,
                              std::optional<std::int64_t> below, int limit, TimePoint readTime);
ShortageReportSummary readShortageSummary(SqliteDatabase& db, const ShortageQuery& query);

}  // namespace dovrel
