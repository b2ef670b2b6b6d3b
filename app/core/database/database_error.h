#pragma once

#include <stdexcept>
#include <string>

namespace dovrel {

// A failure of the SQLite layer: a file that cannot be opened, a statement that fails, a
// constraint that is broken. Callers turn it into state or a message.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& what, int sqliteCode = 0)
        : std::runtime_error(what), sqliteCode_(sqliteCode) {}

    int sqliteCode() const { return sqliteCode_; }

private:
    int sqliteCode_;
};

}  // namespace dovrel
