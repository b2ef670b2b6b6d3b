#pragma once

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"

#include <memory>

namespace dovrel {

// A long read of the open store: through a connection of its own where the store gives one
// (LocalDatabaseService::openOperationalReader), else through the store's; an empty Result
// without a store.
template <typename Result, typename Read>
Result readOperational(LocalDatabaseService& db, Read read) {
    if (const std::unique_ptr<SqliteDatabase> reader = db.openOperationalReader()) {
        return read(*reader);
    }
    const std::shared_ptr<SqliteDatabase> sql = db.operationalDatabase();
    return sql ? read(*sql) : Result{};
}

}  // namespace dovrel
