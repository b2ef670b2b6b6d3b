#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace dovrel {

class SqliteDatabase;

// A long write on a connection of its own that gives way to the other writers of its store.
// While one is registered, a connection of this process that finds the same file locked asks it
// to give way (SqliteDatabase waits for the lock through askToGiveWay); the writer hears it
// through `asked`, on the asking thread, and is expected to roll back soon, so that the other
// write waits for no more than a piece of its work. The writer's own connection asks nothing.
// Only while the writer says it writes do the other commits leave the log's checkpoint to it.
class WriteGiveWay {
public:
    WriteGiveWay(const SqliteDatabase& writer, std::function<void()> asked);
    ~WriteGiveWay();
    WriteGiveWay(const WriteGiveWay&) = delete;
    WriteGiveWay& operator=(const WriteGiveWay&) = delete;

    // Called by a connection that waits for the lock of the file at `path`. When a writer of it
    // was asked: the count of the times writers gave way so far, for waitForGiveWay.
    static std::optional<std::uint64_t> askToGiveWay(const QString& path,
                                                     const SqliteDatabase* asking);
    // Waits until a writer gives way after the count `given`, for at most `upTo`.
    static void waitForGiveWay(std::uint64_t given, std::chrono::milliseconds upTo);
    // The writer rolled back: the connections waiting for the lock try again at once.
    void gaveWay();
    // Whether the writer writes: from its registration, unless it says it only reads or waits
    // meanwhile; from its first write until its log is copied into the store after the commit.
    void setWriting(bool writing);
    // Whether a writer other than `asking` writes the file at `path`: it copies the log into the
    // store itself once its write is committed.
    static bool writing(const QString& path, const SqliteDatabase* asking);

private:
    const SqliteDatabase& writer_;
    std::function<void()> asked_;
    bool writing_ = true;  // under the registry's mutex
};

}  // namespace dovrel
