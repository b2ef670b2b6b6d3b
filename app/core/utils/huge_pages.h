#pragma once

#include <cstddef>

namespace dovrel {

// Asks the system to back the whole 2 MiB pages inside a large buffer that is about to be
// filled with huge pages, where it offers them on request: each small page's first touch costs
// a fault, which on some machines takes as long as filling the page many times over. Advice
// only: nothing changes where the system does not take it.
void adviseHugePages(void* start, std::size_t bytes);

}  // namespace dovrel
