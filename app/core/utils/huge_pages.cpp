/*
 * Narrows a buffer to the 2 MiB-aligned span inside it and passes madvise that span.
 */
#include "core/utils/huge_pages.h"

#include <QtGlobal>

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace dovrel {

void adviseHugePages([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes) {
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
    // The start rounds up and the end down: 3 to 9 MiB gives 4 to 8 MiB.
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + huge - 1) & ~(huge - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(huge - 1);
    // A refusal leaves small pages, as without the advice.
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

}  // namespace dovrel
