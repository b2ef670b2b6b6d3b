#pragma once

namespace dovrel {

class SqliteDatabase;

// Reads of one moment of the store on a connection of their own, without the write lock: the
// window's commits go on while a worker reads, and the worker keeps seeing the store as it was
// at its first read. Inside an open transaction it joins that one.
class SqliteReadSnapshot {
public:
    explicit SqliteReadSnapshot(SqliteDatabase& db);
    ~SqliteReadSnapshot();
    SqliteReadSnapshot(const SqliteReadSnapshot&) = delete;
    SqliteReadSnapshot& operator=(const SqliteReadSnapshot&) = delete;

private:
    SqliteDatabase& db_;
    bool joined_;
};

}  // namespace dovrel
