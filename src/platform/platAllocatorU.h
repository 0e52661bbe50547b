#pragma once

/// The memory allocator the programs run with.
namespace PlAllocator {

/// Sets the allocator up for large lexicons; the first thing a program's main does. Opening a large
/// lexicon allocates hundreds of megabytes at once, and on a virtual machine every first write to a small
/// page is a costly fault: the allocator is asked to take its memory from the system in large pages.
void Tune();

/// "mimalloc" when the programs allocate with it, else "system".
const char* Name();

} // namespace PlAllocator
