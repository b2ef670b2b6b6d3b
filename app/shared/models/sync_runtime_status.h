#pragma once

namespace dovrel {

// What the header shows about the server exchange.
enum class SyncRuntimeStatus {
    ready,    // synced at least once, idle
    online,   // a remote store session that has never synced
    offline,  // offline mode on, or no remote store session
    syncing,  // an exchange is running
    failed,   // the last exchange or availability check failed
};

}  // namespace dovrel
