#include "core/database/write_give_way.h"

#include "core/database/sqlite_database.h"

#include <algorithm>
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

void WriteGiveWay::askToGiveWay(const QString& path, const SqliteDatabase* asking) {
    const std::lock_guard lock(registryMutex());
    for (WriteGiveWay* writer : registry()) {
        if (&writer->writer_ != asking && writer->writer_.path() == path) writer->asked_();
    }
}

}  // namespace dovrel
