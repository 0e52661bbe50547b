/*
 * Runs the commands that read a lexicon and print what it holds: its load errors, one of its
 * indexes, or its entries. Each command declares its options, lets ParseCommand deal with help and
 * usage errors, loads the lexicon and prints to standard output. The check loads through
 * LoadLexiconForCheck, which still hands over a lexicon that failed to load so that its errors can
 * be listed; the other two use LoadLexicon, which gives null instead. FindIndexByName also serves
 * the export command, which resolves its index language with it.
 */
#include "cliEntryCommandsU.h"

#include "cliDumpU.h"
#include "cliLoadU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QJsonDocument>

int RunCheckCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("The lexicon database."));
    // ParseCommand gives -1 to go on. After --help it gives 0, which must end the command too, so
    // the test is for 0 and above rather than for nonzero.
    if (const int code =
            ParseCommand(parser, arguments,
                         QStringLiteral("Load a lexicon fully and print every error and warning.\n"
                                        "Exit status: 0 clean, 1 warnings only, 2 fatal error."),
                         1);
        code >= 0)
        return code;
    const auto dict = LoadLexiconForCheck(parser, parser.positionalArguments().at(0));
    // Null means the file was missing or unreadable, or the code page unknown; the reason has been
    // printed already. A lexicon that was read but failed comes back non-null, with its errors
    // recorded.
    if (!dict)
        return 2;
    bool warnings = false;
    for (int i = 0; i < dict->Errors().Count(); ++i) {
        const TMzError& item = dict->Errors()[i];
        // A fatal error is printed even when its text is empty, but a warning without text is
        // skipped and does not count towards exit status 1. Other error types are not shown.
        if (item.ErrorType == TMzErrorType::erFatal)
            PrintLine(QStringLiteral("error: ") + item.Text);
        else if (item.ErrorType == TMzErrorType::erWarning && !item.Text.isEmpty()) {
            PrintLine(QStringLiteral("warning: ") + item.Text);
            warnings = true;
        }
    }
    // Comes after the loop so that the full list is printed first. A fatal error outranks
    // warnings: one of each gives 2, and the summary line is left out.
    if (dict->Errors().HasFatalError())
        return 2;
    PrintLine(QStringLiteral("%1: %2 records, %3 entries, %4 senses")
                  .arg(QDir::toNativeSeparators(dict->DatabaseFileName()))
                  .arg(dict->Records().Count())
                  .arg(dict->Entries().size())
                  .arg(dict->Senses().size()));
    return warnings ? 1 : 0;
}

// Returns the first index whose writing system matches by output name or by code, ignoring case,
// or null. The pointer comes from the dictionary's own index list, so callers do not delete it.
TWdIndexRecords* FindIndexByName(TWdDictionary& dict, const QString& name) {
    TWdIndexes& indexes = dict.Indexes();
    for (int i = 0; i < indexes.Count(); ++i) {
        TWdIndexRecords* index = indexes.Items(i);
        const TWdWritingSystem* ws = index->Language();
        if (!ws)
            continue;
        if (ws->GetOutputName().compare(name, Qt::CaseInsensitive) == 0 ||
            ws->GetCode().compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    // Tried last, so a writing system whose name or code is itself "pos" wins over the
    // part-of-speech index.
    if (name.compare(QStringLiteral("pos"), Qt::CaseInsensitive) == 0)
        return indexes.FindIndex(TWdIndexType::idxPartOfSpeech, nullptr);
    return nullptr;
}

namespace {

// The entry's name, with the record's homonym number appended without a space for a main entry:
// "bank" with homonym index 2 becomes "bank2". An index of 0 means no number, and entries that are
// not main entries go without one.
QString Headword(const TWdEntry* entry) {
    QString text = entry->Name();
    const TWdEntryRecord* record = entry->ParentRecord();
    if (entry->IsMainEntry() && record && record->HomonymIndex() > 0)
        text += QString::number(record->HomonymIndex());
    return text;
}

} // namespace

int RunIndexCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("The lexicon database."));
    parser.addPositionalArgument(
        QStringLiteral("LANG"),
        QStringLiteral("Writing system by name or code, or \"pos\" for parts of speech."));
    if (const int code =
            ParseCommand(parser, arguments,
                         QStringLiteral("The items of one index in order, each with the headwords "
                                        "it leads to."),
                         2);
        code >= 0)
        return code;
    const auto dict = LoadLexicon(parser, parser.positionalArguments().at(0));
    if (!dict)
        return 1;
    const QString name = parser.positionalArguments().at(1);
    TWdIndexRecords* index = FindIndexByName(*dict, name);
    if (!index) {
        PrintError(QStringLiteral("no index for \"%1\"; indexed writing systems: %2").arg(name, [&] {
            QStringList names;
            for (int i = 0; i < dict->Indexes().Count(); ++i)
                if (const TWdWritingSystem* ws = dict->Indexes().Items(i)->Language())
                    names << ws->GetOutputName();
            return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
        }()));
        return 1;
    }
    QString out;
    for (int i = 0; i < index->Count(); ++i) {
        TWdIndexRecord* item = index->Items(i);
        QStringList headwords;
        // Senses are listed before entries, and either list may be null. For an item "house" that
        // leads to sense 2 of the main entry "maison", homonym 1, the line is "house", a tab, then
        // "maison1 2".
        if (const TWdSenses* senses = item->Senses())
            for (const TWdSense* sense : senses->List())
                if (const TWdEntry* entry = sense->ParentEntry())
                    headwords << Headword(entry) + (sense->SenseNumber().isEmpty()
                                                        ? QString()
                                                        : QStringLiteral(" ") + sense->SenseNumber());
        if (const TWdEntries* entries = item->Entries())
            for (const TWdEntry* entry : entries->List())
                headwords << Headword(entry);
        out += item->RecordName();
        if (item->HomonymIndex() > 0)
            out += QString::number(item->HomonymIndex());
        out += QLatin1Char('\t') + headwords.join(QStringLiteral("; ")) + QLatin1Char('\n');
    }
    // PrintLine adds its own line end, so the last one is dropped here. With an empty index there
    // is nothing to chop and nothing is printed.
    out.chop(1);
    if (!out.isEmpty())
        PrintLine(out);
    return 0;
}

int RunDumpCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON instead of indented text.")});
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("The lexicon database."));
    if (const int code = ParseCommand(parser, arguments,
                                      QStringLiteral("Every entry in display order with its senses and typed "
                                                     "fields."),
                                      1);
        code >= 0)
        return code;
    const auto dict = LoadLexicon(parser, parser.positionalArguments().at(0));
    if (!dict)
        return 1;
    const QJsonArray entries = DumpEntries(*dict);
    // An empty lexicon still prints an empty JSON array, so a program reading the output gets
    // valid JSON; the text form prints nothing. The trim removes the line end that toJson leaves,
    // since PrintLine adds one.
    if (parser.isSet(QStringLiteral("json")))
        PrintLine(QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Indented)).trimmed());
    else if (!entries.isEmpty())
        PrintLine(DumpEntriesAsText(entries));
    return 0;
}
