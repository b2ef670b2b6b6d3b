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

// A failure whose text is written for the shop, in Arabic: what happened and what to do. It is
// shown as it is; any other failure is shown in general words and its own text only logged.
class ShownDatabaseError final : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A new document row that names a branch the store does not list, refused by the store itself
// (document_branch_gate.h).
class UnlistedBranchError final : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The text SQLite gives for that refusal.
inline constexpr const char* kUnlistedBranchMessage = "the store does not list the branch";

// The error of a failed statement; the store's refusal of an unlisted branch as its own kind.
[[noreturn]] inline void throwStatementError(const std::string& message, const std::string& statement,
                                             int code) {
    if (message == kUnlistedBranchMessage) {
        throw UnlistedBranchError(message + " in: " + statement, code);
    }
    throw DatabaseError(message + " in: " + statement, code);
}

}  // namespace dovrel
