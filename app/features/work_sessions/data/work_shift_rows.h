#pragma once

#include "core/utils/date_time.h"
#include "features/work_sessions/domain/work_shift.h"

#include <QList>

namespace dovrel {

class LocalDatabaseService;

// The rows of work_shifts, newest first. A row whose JSON is not an object is
// left as stored and counted; when its status column says open, the open shift
// is not known.
struct StoredWorkShifts {
    QList<WorkShift> shifts{};
    int unreadable = 0;
    bool unreadableOpen = false;
    // Something of the old list was kept aside unread when it became rows.
    bool keptAside = false;
};

// Nothing without an open store. Throws what the database throws when the table
// cannot be read.
StoredWorkShifts readWorkShifts(LocalDatabaseService& db, TimePoint readTime);

// Stores the shift's row: a new one above every stored shift, or the row with
// its id changed in place (it keeps its place). Joins an open transaction.
void storeWorkShift(LocalDatabaseService& db, const WorkShift& shift);

}  // namespace dovrel
