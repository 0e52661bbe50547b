#include "platform/platAllocatorU.h"

#include <cstdlib>

#if defined(GLOSSMERE_MIMALLOC)
#include <mimalloc.h>
#endif

namespace PlAllocator {

void Tune() {
#if defined(GLOSSMERE_MIMALLOC)
    // Where the system has no large pages to give, memory comes in small pages as before. The allocator's
    // own setting in the environment wins, so that the two can be compared.
    if (!std::getenv("MIMALLOC_LARGE_OS_PAGES"))
        mi_option_enable(mi_option_large_os_pages);
#endif
}

const char* Name() {
#if defined(GLOSSMERE_MIMALLOC)
    // Linked in, mimalloc takes over malloc itself; a block from malloc shows whether it did.
    void* probe = std::malloc(16);
    const bool ours = mi_is_in_heap_region(probe);
    std::free(probe);
    return ours ? "mimalloc" : "system";
#else
    return "system";
#endif
}

} // namespace PlAllocator
