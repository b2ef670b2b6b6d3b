#pragma once

#include <stdexcept>
#include <string>

namespace dovrel {

// A stored accounting row whose data breaks its form; it is skipped and left as stored.
class StoredRowError : public std::runtime_error {
public:
    explicit StoredRowError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace dovrel
