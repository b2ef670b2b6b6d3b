#pragma once

namespace dovrel {

// Store-scoped providers hold state read from the open store's database; the store-scope switch
// drops them all so that each rebuilds from the newly opened store.
enum class ProviderScope { App, Store };

}  // namespace dovrel
