#pragma once

#include <functional>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

// As LocalDatabaseService::runInOperationalTransaction, for work whose loss leaves the store as
// it was before it, such as a mark that the next run writes again: the commit does not wait for
// the disk, so a power cut may undo it, never a commit made before it. Inside another
// transaction it joins that one.
bool runInUnsyncedOperationalTransaction(LocalDatabaseService& store,
                                         const std::function<void(SqliteDatabase&)>& work);

}  // namespace dovrel
