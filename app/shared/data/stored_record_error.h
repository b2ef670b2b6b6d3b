#pragma once

#include <stdexcept>
#include <string>

namespace dovrel {

// A stored user or role element that breaks its stored form; it is kept as stored, unread.
class StoredRecordError : public std::runtime_error {
public:
    explicit StoredRecordError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace dovrel
