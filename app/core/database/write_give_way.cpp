#include "core/database/write_give_way.h"

#include "core/database/sqlite_database.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace dovrel {

namespace {

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<WriteGiveWay*>& registry() {
    static std::vector<WriteGiveWay*> writers;
    return writers;
}

std::condition_variable& givenWay() {
    static std::condition_variable given;
    return given;
}

// Counts the times a writer gave way; under the registry's mutex.
std::uint64_t& timesGivenWay() {
    static std::uint64_t times = 0;
    return times;
}

}  // namespace

WriteGiveWay::WriteGiveWay(const SqliteDatabase& writer, std::function<void()> asked)
    : writer_(writer), asked_(std::move(asked)) {
    const std::lock_guard lock(registryMutex());
    registry().push_back(this);
}

WriteGiveWay::~WriteGiveWay() {
    const std::lock_guard lock(registryMutex());
    std::erase(registry(), this);
}

std::optional<std::uint64_t> WriteGiveWay::askToGiveWay(const QString& path,
                                                        const SqliteDatabase* asking) {
    const std::lock_guard lock(registryMutex());
    bool asked = false;
    for (WriteGiveWay* writer : registry()) {
        if (&writer->writer_ != asking && writer->writer_.path() == path) {
            writer->asked_();
            asked = true;
        }
    }
    if (!asked) return std::nullopt;
    return timesGivenWay();
}

bool WriteGiveWay::writing(const QString& path, const SqliteDatabase* asking) {
    const std::lock_guard lock(registryMutex());
    return std::ranges::any_of(registry(), [&](const WriteGiveWay* writer) {
        return &writer->writer_ != asking && writer->writer_.path() == path;
    });
}

void WriteGiveWay::waitForGiveWay(std::uint64_t given, std::chrono::milliseconds upTo) {
    std::unique_lock lock(registryMutex());
    givenWay().wait_for(lock, upTo, [given] { return timesGivenWay() != given; });
}

void WriteGiveWay::gaveWay() {
    {
        const std::lock_guard lock(registryMutex());
        ++timesGivenWay();
    }
    givenWay().notify_all();
}

}  // namespace dovrel
