#include "core/database/write_give_way.h"

#include "core/database/sqlite_database.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace dovrel {

namespace {

// The writers of this process and the count of the times one gave way (for the waits), under
// its mutex. Never destroyed: a writer on a worker of the background pool, which is joined only
// as the program's statics go, may still leave it then.
struct Registry {
    std::mutex mutex;
    std::condition_variable givenWay;
    std::vector<WriteGiveWay*> writers;
    std::uint64_t timesGivenWay = 0;
};

Registry& registry() {
    static Registry* const writers = new Registry;
    return *writers;
}

}  // namespace

WriteGiveWay::WriteGiveWay(const SqliteDatabase& writer, std::function<void()> asked)
    : writer_(writer), asked_(std::move(asked)) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.writers.push_back(this);
}

WriteGiveWay::~WriteGiveWay() {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    std::erase(r.writers, this);
}

std::optional<std::uint64_t> WriteGiveWay::askToGiveWay(const QString& path,
                                                        const SqliteDatabase* asking) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    bool asked = false;
    for (WriteGiveWay* writer : r.writers) {
        if (&writer->writer_ != asking && writer->writer_.path() == path) {
            writer->asked_();
            asked = true;
        }
    }
    if (!asked) return std::nullopt;
    return r.timesGivenWay;
}

bool WriteGiveWay::writing(const QString& path, const SqliteDatabase* asking) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    return std::ranges::any_of(r.writers, [&](const WriteGiveWay* writer) {
        return writer->writing_ && &writer->writer_ != asking && writer->writer_.path() == path;
    });
}

void WriteGiveWay::waitForGiveWay(std::uint64_t given, std::chrono::milliseconds upTo) {
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    r.givenWay.wait_for(lock, upTo, [&] { return r.timesGivenWay != given; });
}

void WriteGiveWay::setWriting(bool writing) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    writing_ = writing;
}

void WriteGiveWay::gaveWay() {
    Registry& r = registry();
    {
        const std::lock_guard lock(r.mutex);
        ++r.timesGivenWay;
    }
    r.givenWay.notify_all();
}

}  // namespace dovrel
