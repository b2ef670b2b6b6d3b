#pragma once

namespace dovrel {

class SqliteDatabase;

// Rolls back unless committed. Inside an open transaction it becomes a savepoint, so an
// operation can run alone or as part of a caller's larger transaction.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteDatabase& db_;
    bool nested_;  // a savepoint inside the caller's transaction
    bool done_ = false;
};

}  // namespace dovrel
