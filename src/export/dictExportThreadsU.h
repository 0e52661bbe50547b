#pragma once

#include <QString>
#include <atomic>
#include <thread>

class TWdDocumentWriter;
class TWdProgress;

/// The one export the process may run at a time. Holding a slot keeps every other export from starting;
/// the slot is given back when its holder goes.
class TWdExportSlot {
public:
    /// A held slot, or an empty one when another export is running.
    static TWdExportSlot TryAcquire();
    /// Whether some export holds the slot now.
    static bool IsBusy();

    TWdExportSlot() = default;
    TWdExportSlot(TWdExportSlot&& other) noexcept : FHeld(other.FHeld) { other.FHeld = false; }
    TWdExportSlot& operator=(TWdExportSlot&& other) noexcept;
    ~TWdExportSlot() { Release(); }
    TWdExportSlot(const TWdExportSlot&) = delete;
    TWdExportSlot& operator=(const TWdExportSlot&) = delete;

    bool Held() const { return FHeld; }
    void Release();

private:
    bool FHeld = false;
};

/// Runs one export on a worker thread while the window polls Finished and shows the progress. Set Writer
/// and Progress (both borrowed; Progress may be null), then Start. The work is a plain function chosen by
/// the concrete thread, so the document, web and Kova exports share the running, polling and the
/// one-export rule; the writer's own virtual operations choose what is written.
class TWdExportThread {
public:
    virtual ~TWdExportThread() = default;
    TWdExportThread(const TWdExportThread&) = delete;
    TWdExportThread& operator=(const TWdExportThread&) = delete;

    /// Starts the export; false, with nothing started, while another export runs (or this one still does).
    bool Start();
    /// Blocks until the export is done.
    void WaitFor();
    /// True once the work has ended, also when it ended with an exception.
    bool Finished() const { return FFinished; }
    bool Success() const { return FSuccess; }

    TWdDocumentWriter* Writer = nullptr;
    TWdProgress* Progress = nullptr;

protected:
    using TWork = bool (*)(TWdDocumentWriter& writer, TWdProgress* progress);
    explicit TWdExportThread(TWork work) : FWork(work) {}

private:
    void Execute(TWdExportSlot slot);

    const TWork FWork;
    std::atomic_bool FFinished{false};
    std::atomic_bool FSuccess{false};
    // Last, so it is joined before anything the thread touches is destroyed: destroying a running export
    // waits for it (set Progress->Cancelled first to cut it short).
    std::jthread FThread;
};

/// Runs the writer's WriteDocument: the RTF, Office Open XML, OpenDocument and Kova exports.
class TWdExportToDocumentThread final : public TWdExportThread {
public:
    TWdExportToDocumentThread();
};
