#pragma once

namespace dovrel {

// The order matters: the updates section colours a status by its position.
enum class AppUpdateStatus { idle, checking, available, upToDate, downloading, ready, failed };

}  // namespace dovrel
