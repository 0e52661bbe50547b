#include "document/dictDictionaryThreadsU.h"

#include "base/dictProgressU.h"
#include "document/dictDictionaryU.h"

#include <exception>

TWdDictionaryThread::~TWdDictionaryThread() {
    WaitFor();
}

void TWdDictionaryThread::Start() {
    FThread = std::thread([this] { Execute(); });
}

void TWdDictionaryThread::WaitFor() {
    if (FThread.joinable())
        FThread.join();
}

void TWdDictionaryThread::Execute() {
    try {
        FResult = Run();
    } catch (const std::exception& e) {
        // Nothing may escape the worker; the document's error list carries the news to the window.
        Dictionary->Errors().Add(TMzErrorType::erFatal, QString::fromLocal8Bit(e.what()));
        FResult = false;
    } catch (...) {
        Dictionary->Errors().Add(TMzErrorType::erFatal, QStringLiteral("Unexpected failure"));
        FResult = false;
    }
    FFinished = true;
}

bool TWdLoadDictionaryThread::Run() {
    return Dictionary->ReadFromFile(*Progress);
}

bool TWdSaveDictionaryThread::Run() {
    return Dictionary->SaveToFile(Progress);
}
