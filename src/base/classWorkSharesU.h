#pragma once

#include <functional>

/// Splits [0, count) into `threads` contiguous shares and runs `work(first, end)` for each, the first share
/// on the calling thread and the others on threads of their own; returns when every share is done. Work that
/// is the same whichever thread does it gives the same result as one call over the whole range.
void RunInShares(int count, int threads, const std::function<void(int first, int end)>& work);

/// How many threads are worth it for `count` independent items of which each thread should get at least
/// `perThread`: at most one per core (and 8). `wanted` above 0 (a test's or the user's choice) overrides it.
int ShareThreadCount(int count, int perThread, int wanted = 0);
