#include "platform/platBulkMemoryU.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace BulkMemory {

void AdviseLargePages(void* begin, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    // Only whole large pages inside the block: the advice applies to the pages, and the pages at either
    // end may hold other allocations.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(begin) + bytes) & ~(kLargePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}

} // namespace BulkMemory
