#pragma once

#include <QString>
#include <atomic>
#include <thread>

class TWdDictionary;
class TWdProgress;

/// A worker that runs one document operation while the window polls Finished.
/// Set Dictionary and Progress (both borrowed; Progress may be null), then Start. The work is a plain
/// function chosen by the concrete worker, not a virtual call: the thread may still be starting when the
/// worker is destroyed, and by then no derived part is left to dispatch to.
class TWdDictionaryThread {
public:
    virtual ~TWdDictionaryThread() = default;
    TWdDictionaryThread(const TWdDictionaryThread&) = delete;
    TWdDictionaryThread& operator=(const TWdDictionaryThread&) = delete;

    /// Runs the work on a new thread; a worker that ran before is waited for and runs again.
    void Start();
    /// Blocks until the work is done.
    void WaitFor();
    /// True once the work has ended, also when it ended with an exception.
    bool Finished() const { return FFinished; }
    bool Result() const { return FResult; }

    TWdDictionary* Dictionary = nullptr;
    TWdProgress* Progress = nullptr;

protected:
    using TWork = bool (*)(TWdDictionary& dictionary, TWdProgress* progress);
    explicit TWdDictionaryThread(TWork work) : FWork(work) {}

private:
    void Execute();

    const TWork FWork;
    std::atomic_bool FFinished{false};
    std::atomic_bool FResult{false};
    // Last, so it is joined before anything the thread touches is destroyed: destroying a running worker
    // waits for the work (set Progress->Cancelled first to cut a load short).
    std::jthread FThread;
};

/// Loads the lexicon named by the document's database file name; stops early, returning false, when
/// Progress->Cancelled is set.
class TWdLoadDictionaryThread final : public TWdDictionaryThread {
public:
    TWdLoadDictionaryThread();
};

/// Writes the document's records back to its database file.
class TWdSaveDictionaryThread final : public TWdDictionaryThread {
public:
    TWdSaveDictionaryThread();
};
