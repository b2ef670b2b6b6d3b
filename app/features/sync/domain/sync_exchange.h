#pragma once

namespace dovrel {

enum class SyncExchange { bootstrap, pull, push };

}  // namespace dovrel
