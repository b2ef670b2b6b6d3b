/*
 * Stores the message twice: as UTF-8 for what(), as QString for message().
 */
#include "core/network/api_exception.h"

namespace dovrel {

ApiException::ApiException(const QString& message, std::optional<int> statusCode)
    : std::runtime_error(message.toStdString()), message_(message), statusCode_(statusCode) {}

}  // namespace dovrel
