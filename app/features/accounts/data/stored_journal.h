#pragma once

namespace dovrel {

class LocalDatabaseService;

// The highest sequence of a stored number, or the number of rows when that is
// higher, so that rows that cannot be read still count. 0 without an open
// store.
int lastStoredJournalSequence(LocalDatabaseService& db);

}  // namespace dovrel
