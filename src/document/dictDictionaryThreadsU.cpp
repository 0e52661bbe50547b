#include "document/dictDictionaryThreadsU.h"

#include "base/dictProgressU.h"
#include "document/dictDictionaryU.h"

#include <exception>

void TWdDictionaryThread::Start() {
    WaitFor();
    FFinished = false;
    FResult = false;
    FThread = std::jthread([this] { Execute(); });
}

void TWdDictionaryThread::WaitFor() {
    if (FThread.joinable())
        FThread.join();
}

void TWdDictionaryThread::Execute() {
    bool result = false;
    try {
        result = FWork(*Dictionary, Progress);
    } catch (const std::exception& e) {
        // Nothing may escape the worker; the document's error list carries the news to the window.
        Dictionary->Errors().Add(TMzErrorType::erFatal, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Dictionary->Errors().Add(TMzErrorType::erFatal, QStringLiteral("Unexpected failure"));
    }
    // The result is in place before Finished says so: a window that sees Finished reads the final one.
    FResult = result;
    FFinished = true;
}

TWdLoadDictionaryThread::TWdLoadDictionaryThread()
    : TWdDictionaryThread([](TWdDictionary& dictionary, TWdProgress* progress) {
          TWdProgress unwatched;
          return dictionary.ReadFromFile(progress ? *progress : unwatched);
      }) {
}

TWdSaveDictionaryThread::TWdSaveDictionaryThread()
    : TWdDictionaryThread(
          [](TWdDictionary& dictionary, TWdProgress* progress) { return dictionary.SaveToFile(progress); }) {
}
