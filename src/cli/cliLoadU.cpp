/*
 * Holds what the commands share: printing, common options, argument checks and loading a lexicon.
 * RunLoad checks the file, prepares a dictionary and runs the load thread to its end. LoadLexicon
 * and LoadLexiconForCheck both build on it but treat failure differently: the first prints the
 * errors and returns null, the second keeps the dictionary and records the failure in its error
 * list. The lexicon is owned by a TCliLexicon, whose deleter either destroys it or leaves it for
 * the end of the process, depending on one flag.
 */
#include "cliLoadU.h"

#include "base/dictProgressU.h"
#include "document/dictDictionaryThreadsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platServicesU.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Read when a lexicon is released, not when it is loaded, so a change also affects lexicons
// already open.
bool LexiconsLeftToProcessEnd = false;
} // namespace

void SetLexiconsLeftToProcessEnd(bool leave) {
    LexiconsLeftToProcessEnd = leave;
}

void TCliLexiconRelease::operator()(TWdDictionary* dictionary) const {
    if (!dictionary)
        return;
    if (!LexiconsLeftToProcessEnd) {
        delete dictionary;
        return;
    }
    // Another program may be waiting for the lock; the memory goes back with the process.
    if (dictionary->IsLocked())
        dictionary->Unlock();
    // Never destroyed, so that what it holds stays reachable to the end (a leak checker sees no leak).
    static auto* const leftToProcessEnd = new std::vector<TWdDictionary*>;
    leftToProcessEnd->push_back(dictionary);
}

// Writes the UTF-8 bytes directly, so the output does not depend on the locale and a null
// character in the text does not cut it short.
void PrintLine(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void PrintError(const QString& text) {
    const QByteArray bytes = "glossmere-cli: " + text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

// Commands call this before ParseCommand. RunLoad and ServicesFromOptions read these options by
// name, so a parser passed to them needs both declared.
void AddLoadOptions(QCommandLineParser& parser) {
    parser.addOption(
        {QStringLiteral("record-marker"),
         QStringLiteral("Record marker of a lexicon without configuration (default: its first marker)."),
         QStringLiteral("M")});
    parser.addOption({QStringLiteral("codepage"),
                      QStringLiteral("Code page of legacy 8-bit databases (default windows-1252)."),
                      QStringLiteral("NAME")});
}

int ParseCommand(QCommandLineParser& parser, const QStringList& arguments, const QString& description,
                 int positionalCount, int maxPositionalCount) {
    parser.setApplicationDescription(description);
    const QCommandLineOption help = parser.addHelpOption();
    // Uses parse rather than process, which would end the program itself on an error; here the
    // exit code goes back to the caller. The first argument is taken as the program name, not as a
    // positional one.
    if (!parser.parse(arguments)) {
        PrintError(parser.errorText());
        return 2;
    }
    // Tested before the arguments are counted, so --help works without a database name.
    if (parser.isSet(help)) {
        PrintLine(parser.helpText());
        return 0;
    }
    const qsizetype given = parser.positionalArguments().size();
    // The larger of the two counts is the upper limit, so a maximum below positionalCount means
    // exactly that count: with 2 and 0, two arguments pass and three do not.
    if (given < positionalCount || given > std::max(positionalCount, maxPositionalCount)) {
        PrintError(QStringLiteral("wrong number of arguments; see --help"));
        return 2;
    }
    return -1;
}

// Leaves the services untouched when no code page is given, so their own default stands. False
// means the message has been printed.
bool ServicesFromOptions(const QCommandLineParser& parser, TPlServices* services) {
    if (!parser.isSet(QStringLiteral("codepage")))
        return true;
    const QString codePage = parser.value(QStringLiteral("codepage"));
    if (!TMzTextEncoding::IsKnownCodePage(codePage)) {
        PrintError(QStringLiteral("unknown code page: ") + codePage);
        return false;
    }
    services->CodePage = codePage;
    return true;
}

namespace {

// Returns null, with the reason printed, only when loading could not begin. Otherwise the
// dictionary comes back even if the load failed, and `result` tells which; it is not set on the
// early returns, so callers start it at false.
TCliLexicon RunLoad(const QCommandLineParser& parser, const QString& fileName, bool* result,
                    QStringList* captions) {
    const QString shown = QDir::toNativeSeparators(fileName);
    const QFileInfo info(fileName);
    if (!info.exists() || !info.isFile()) {
        PrintError(shown + QStringLiteral(": no such file"));
        return nullptr;
    }
    if (!info.isReadable()) {
        PrintError(shown + QStringLiteral(": cannot be read"));
        return nullptr;
    }
    TPlServices services;
    if (!ServicesFromOptions(parser, &services))
        return nullptr;
    TCliLexicon dictionary(new TWdDictionary);
    dictionary->SetServices(services);
    // The marker, services and file name have to be in place before the thread starts, because the
    // load works from them.
    dictionary->FirstTimeDefaults().RecordMarker = parser.value(QStringLiteral("record-marker"));
    dictionary->SetDatabaseFileName(fileName);
    TWdProgress progress;
    TWdLoadDictionaryThread thread;
    thread.Dictionary = dictionary.get();
    thread.Progress = &progress;
    thread.Start();
    // The caller blocks here, so the result and captions are read after the thread has ended, and
    // the local progress object outlives its use.
    thread.WaitFor();
    *result = thread.Result();
    if (captions)
        *captions = progress.CaptionHistory();
    return dictionary;
}

} // namespace

TCliLexicon LoadLexicon(const QCommandLineParser& parser, const QString& fileName, QStringList* captions) {
    bool result = false;
    auto dictionary = RunLoad(parser, fileName, &result, captions);
    if (!dictionary)
        return nullptr;
    const QString shown = QDir::toNativeSeparators(fileName);
    // Either sign of failure is enough: a load can report failure without a fatal error on record,
    // and then the text may be empty and a general message is used. Line breaks in the error text
    // become spaces to keep the message on one line.
    if (dictionary->Errors().HasFatalError() || !result) {
        const QString text = dictionary->Errors().Text().split(QStringLiteral("\r\n")).join(QLatin1Char(' '));
        PrintError(shown + QStringLiteral(": ") +
                   (text.isEmpty() ? QStringLiteral("could not be loaded") : text));
        return nullptr;
    }
    // A Kova lexicon is XML: it has entries, not marker lines.
    if (!dictionary->IsKova() && !dictionary->HasFieldLines()) {
        PrintError(shown + QStringLiteral(": not a lexicon database (no marker lines)"));
        return nullptr;
    }
    return dictionary;
}

TCliLexicon LoadLexiconForCheck(const QCommandLineParser& parser, const QString& fileName) {
    bool result = false;
    auto dictionary = RunLoad(parser, fileName, &result, nullptr);
    // Adds a fatal error only if none is recorded, so a failed load cannot pass as clean and one
    // that explained itself is not reported twice.
    if (dictionary && !result && !dictionary->Errors().HasFatalError())
        dictionary->Errors().Add(TMzErrorType::erFatal, QStringLiteral("The lexicon could not be loaded."));
    // The same test as in LoadLexicon, but recorded as an error so that the check command prints
    // it and exits with 2.
    if (dictionary && result && !dictionary->IsKova() && !dictionary->HasFieldLines())
        dictionary->Errors().Add(TMzErrorType::erFatal,
                                 QStringLiteral("This is not a lexicon database: it has no marker lines."));
    return dictionary;
}
