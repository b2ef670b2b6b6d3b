#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace dovrel {

// A failed call to the platform API server. The status code is none when no HTTP answer arrived.
class ApiException : public std::runtime_error {
public:
    explicit ApiException(const QString& message, std::optional<int> statusCode = std::nullopt);

    const QString& message() const { return message_; }
    std::optional<int> statusCode() const { return statusCode_; }

private:
    QString message_;
    std::optional<int> statusCode_;
};

}  // namespace dovrel
