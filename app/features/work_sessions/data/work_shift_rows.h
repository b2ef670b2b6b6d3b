#pragma once

#include "core/utils/date_time.h"
#include "features/work_sessions/domain/work_shift.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

class LocalDatabaseService;

// What the shift rules need of work_shifts, read without the list: the newest readable open
// shift, whether a row that cannot be read may be the open one (its JSON is not an object and
// its status column says open or nothing), and how many rows are stored.
struct StoredShiftState {
    std::optional<WorkShift> open{};
    bool unreadableOpen = false;
    std::int64_t rowCount = 0;
    // Something of the old list was kept aside unread when it became rows.
    bool keptAside = false;
};

// Nothing without an open store. Throws what the database throws when the table
// cannot be read.
StoredShiftState readStoredShiftState(LocalDatabaseService& db, TimePoint readTime);
// Whether a stored row has that id, or that number.
bool workShiftIdTaken(LocalDatabaseService& db, const QString& id);
bool workShiftNumberTaken(LocalDatabaseService& db, const QString& number);
// The stored shift with that id as the store holds it now, read in the caller's transaction when
// one is open; none without an open store, without such a row, or when its row cannot be read.
// Throws what the database throws.
std::optional<WorkShift> readStoredWorkShift(LocalDatabaseService& db, const QString& id,
                                             TimePoint readTime);

// Stores the shift's row: a new one above every stored shift, or the row with
// its id changed in place (it keeps its place). Joins an open transaction.
void storeWorkShift(LocalDatabaseService& db, const WorkShift& shift);

}  // namespace dovrel
