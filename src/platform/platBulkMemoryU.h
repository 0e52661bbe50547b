#pragma once

#include <cstddef>

/// Large blocks that a load fills once: a lexicon's decoded text, its line offsets.
namespace BulkMemory {

/// Asks the system to back a freshly allocated, not yet written block with large pages. On a virtual
/// machine each first write to a small page is a costly fault; a large lexicon's text would take tens of
/// thousands of them. Harmless for small blocks and where the system has no such pages.
void AdviseLargePages(void* begin, size_t bytes);

} // namespace BulkMemory
