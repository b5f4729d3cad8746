/*
 * Rounds a buffer inward to 2 MB bounds and passes what remains to madvise.
 */
#include "platform/files/large_pages.h"

#include <cstdint>
#include <sys/mman.h>

namespace platform {

void advise_large_pages(void* start, std::size_t bytes) {
    constexpr std::uintptr_t large_page = std::uintptr_t{2} << 20;
    const auto from = reinterpret_cast<std::uintptr_t>(start);
    // A buffer from 3 MB to 7 MB gives 4 MB and 6 MB.
    const std::uintptr_t first = (from + large_page - 1) & ~(large_page - 1);
    const std::uintptr_t last = (from + bytes) & ~(large_page - 1);
    if (last <= first) return;
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace platform
