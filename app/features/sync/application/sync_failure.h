#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace dovrel {

// What went wrong in an exchange, taken from the exception it ended with.
struct SyncFailure {
    QString text{};                   // the server's message, else the error's own text
    std::optional<int> statusCode{};  // the HTTP status of a server answer
    bool fromServer = false;          // an ApiException

    static SyncFailure of(const std::exception_ptr& error);
};

}  // namespace dovrel
