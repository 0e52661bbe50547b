#pragma once

#include <QString>
#include <atomic>
#include <thread>

class TWdDictionary;
class TWdProgress;

/// A worker that runs one document operation while the window polls Finished.
/// Set Dictionary and Progress (both borrowed), then Start.
class TWdDictionaryThread {
public:
    virtual ~TWdDictionaryThread();

    void Start();
    /// Blocks until the work is done.
    void WaitFor();
    /// True once the work has ended, also when it ended with an exception.
    bool Finished() const { return FFinished; }
    bool Result() const { return FResult; }

    TWdDictionary* Dictionary = nullptr;
    TWdProgress* Progress = nullptr;

protected:
    virtual bool Run() = 0;

private:
    void Execute();

    std::thread FThread;
    std::atomic_bool FFinished{false};
    std::atomic_bool FResult{false};
};

/// Loads the lexicon named by the document's database file name.
class TWdLoadDictionaryThread : public TWdDictionaryThread {
protected:
    bool Run() override;
};

/// Writes the document's records back to its database file.
class TWdSaveDictionaryThread : public TWdDictionaryThread {
protected:
    bool Run() override;
};
