/*
 * Runs work over a range on several threads and decides how many threads to use.
 */
#include "base/classWorkSharesU.h"

#include <QtGlobal>
#include <algorithm>
#include <thread>
#include <vector>

void RunInShares(int count, int threads, const std::function<void(int first, int end)>& work) {
    threads = std::clamp(threads, 1, std::max(count, 1));
    const auto share = [count, threads](int i) { return ShareStart(count, threads, i); };
    std::vector<std::thread> workers;
    for (int i = 1; i < threads; ++i)
        workers.emplace_back(work, share(i), share(i + 1));
    // For 10 items and 3 threads the shares are 0 to 3, 3 to 6 and 6 to 10, each end excluded.
    work(0, share(1));
    for (std::thread& worker : workers)
        worker.join();
}

int ShareThreadCount(int count, int perThread, int wanted) {
    if (wanted > 0)
        return std::clamp(wanted, 1, std::max(count, 1));
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that 1.
    const int cores = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    return std::clamp(count / std::max(perThread, 1), 1, cores);
}
