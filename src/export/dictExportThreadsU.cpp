#include "export/dictExportThreadsU.h"

#include "base/dictProgressU.h"
#include "render/dictDocumentWriterU.h"

#include <exception>

namespace {
std::atomic_bool gExportRunning{false};
} // namespace

TWdExportSlot TWdExportSlot::TryAcquire() {
    TWdExportSlot slot;
    bool expected = false;
    slot.FHeld = gExportRunning.compare_exchange_strong(expected, true);
    return slot;
}

bool TWdExportSlot::IsBusy() {
    return gExportRunning;
}

TWdExportSlot& TWdExportSlot::operator=(TWdExportSlot&& other) noexcept {
    if (this != &other) {
        Release();
        FHeld = other.FHeld;
        other.FHeld = false;
    }
    return *this;
}

void TWdExportSlot::Release() {
    if (FHeld)
        gExportRunning = false;
    FHeld = false;
}

bool TWdExportThread::Start() {
    if (!Writer || (FThread.joinable() && !FFinished))
        return false;
    TWdExportSlot slot = TWdExportSlot::TryAcquire();
    if (!slot.Held())
        return false;
    WaitFor();
    FFinished = false;
    FSuccess = false;
    FThread = std::jthread([this, held = std::move(slot)]() mutable { Execute(std::move(held)); });
    return true;
}

void TWdExportThread::WaitFor() {
    if (FThread.joinable())
        FThread.join();
}

void TWdExportThread::Execute(TWdExportSlot slot) {
    bool success = false;
    try {
        success = FWork(*Writer, Progress);
    } catch (const std::exception& e) {
        // Nothing may escape the worker; the writer's messages carry the news to the window.
        Writer->Errors() << QString::fromLocal8Bit(e.what());
    } catch (...) {
        Writer->Errors() << QStringLiteral("Unexpected failure");
    }
    // A failure is never silent: the window shows the writer's messages, and there must be one.
    if (!success && Writer->Errors().isEmpty())
        Writer->Errors() << (Progress && Progress->Cancelled ? QStringLiteral("The export was cancelled")
                                                             : QStringLiteral("The export failed"));
    // The slot is free before Finished says so: a window that sees Finished may start the next export.
    slot.Release();
    FSuccess = success;
    FFinished = true;
}

TWdExportToDocumentThread::TWdExportToDocumentThread()
    : TWdExportThread(
          [](TWdDocumentWriter& writer, TWdProgress* progress) { return writer.WriteDocument(progress); }) {
}
