#pragma once

#include <algorithm>
#include <functional>

/// Splits [0, count) into `threads` contiguous shares and runs `work(first, end)` for each, the first share
/// on the calling thread and the others on threads of their own; returns when every share is done. Work that
/// is the same whichever thread does it gives the same result as one call over the whole range.
void RunInShares(int count, int threads, const std::function<void(int first, int end)>& work);

/// Where share `i` of [0, count) split into `shares` contiguous shares begins; share `shares` begins at
/// `count`. The split RunInShares makes, for work that keeps something per share.
inline int ShareStart(int count, int shares, int i) {
    return int(static_cast<long long>(count) * i / shares);
}

/// How many threads are worth it for `count` independent items of which each thread should get at least
/// `perThread`: at most one per core (and 8). `wanted` above 0 (a test's or the user's choice) overrides it.
int ShareThreadCount(int count, int perThread, int wanted = 0);

/// Sorts [first, last) stably, in two halves side by side when `threads` is above 1, then merged: the order
/// is the one std::stable_sort gives, whatever the number of threads. `less` must be safe to call on two
/// threads at once.
template <class It, class Less> void StableSortInShares(It first, It last, int threads, Less less) {
    const It middle = first + (last - first) / 2;
    RunInShares(2, std::min(threads, 2), [&](int begin, int end) {
        for (int half = begin; half < end; ++half) {
            if (half == 0)
                std::stable_sort(first, middle, less);
            else
                std::stable_sort(middle, last, less);
        }
    });
    std::inplace_merge(first, middle, last, less);
}
