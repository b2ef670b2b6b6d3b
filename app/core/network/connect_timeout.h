#pragma once

#include <chrono>
#include <memory>

class QNetworkReply;

namespace dovrel {

// Qt has no connect time-out of its own: the reply is aborted unless its request is on the
// wire within `limit`. The flag tells afterwards whether that abort happened.
std::shared_ptr<bool> abortUnlessSentWithin(QNetworkReply* reply, std::chrono::milliseconds limit);

}  // namespace dovrel
