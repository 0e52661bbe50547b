/*
 * Implements three commands that share one pattern: parse the options, load the lexicon, then act
 * on it and return an exit code. "info" prints facts as "name: value" lines, "list" prints one
 * line per record, and "save" writes the database back in place or to another file. ParseCommand
 * must run before the positional arguments are read, and a null result from LoadLexicon ends a
 * command with code 1. Results go through PrintLine, while the messages of a refused or failed
 * save go through PrintError.
 */
#include "cliBasicCommandsU.h"

#include "cliLoadU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDatabaseWriterU.h"
#include "document/dictDictionaryU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>

namespace {

// Prints the part of the "info" output that comes from the built entries and indexes rather than
// from the raw records.
void PrintEntryFacts(TWdDictionary& dict) {
    int subEntries = 0;
    // IsSubEntry() adds 1 or 0. Subentries are members of Entries() as well, so the "entries"
    // figure already includes them.
    for (const TWdEntry* entry : dict.Entries())
        subEntries += entry->IsSubEntry();
    PrintLine(QStringLiteral("entries: %1").arg(dict.Entries().size()));
    PrintLine(QStringLiteral("senses: %1").arg(dict.Senses().size()));
    PrintLine(QStringLiteral("subentries: %1").arg(subEntries));
    PrintLine(QStringLiteral("categories: %1").arg(dict.Categories().TotalCount()));
    const TWdIndexes& indexes = dict.Indexes();
    for (int i = 0; i < indexes.Count(); ++i) {
        const TWdIndexRecords* index = indexes.Items(i);
        // An index without a language is the one by part of speech, so the null test is needed
        // before a name can be asked for.
        const QString name =
            index->Language() ? index->Language()->GetOutputName() : QStringLiteral("part of speech");
        PrintLine(QStringLiteral("index: %1 (%2 items)").arg(name).arg(index->Count()));
    }
    PrintLine(QStringLiteral("alphabet: ") + dict.Alphabet().join(QLatin1Char(' ')));
    // The line appears only when there are unused letters, so a reader of this output must not
    // count on finding it.
    if (!dict.UnusedAlphabet().isEmpty())
        PrintLine(QStringLiteral("unused-letters: ") + dict.UnusedAlphabet().join(QLatin1Char(' ')));
}

} // namespace

int RunInfoCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    parser.addOption({QStringLiteral("timings"), QStringLiteral("Also print how long each load step took.")});
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("The lexicon database."));
    // A result of 0 or more is the exit code and ends the command here; a negative one means carry
    // on. The at(0) below needs a non-empty list, so it has to stay after this check.
    if (const int code = ParseCommand(parser, arguments, QStringLiteral("Facts about a lexicon."), 1);
        code >= 0)
        return code;
    const QString fileName = parser.positionalArguments().at(0);
    QStringList captions;
    // LoadLexicon fills captions during the load; they are used only for the "steps" line at the
    // end.
    const auto dict = LoadLexicon(parser, fileName, &captions);
    if (!dict)
        return 1;
    int errors = 0;
    int warnings = 0;
    for (int i = 0; i < dict->Errors().Count(); ++i) {
        // Each comparison adds 1 or 0. An item of any type other than erFatal or erWarning is in
        // neither count.
        errors += dict->Errors()[i].ErrorType == TMzErrorType::erFatal;
        warnings += dict->Errors()[i].ErrorType == TMzErrorType::erWarning;
    }
    PrintLine(QStringLiteral("file: ") + QDir::toNativeSeparators(dict->DatabaseFileName()));
    PrintLine(QStringLiteral("configuration: ") + (dict->IsFirstTimeConfig()
                                                       ? QStringLiteral("none: first-time defaults")
                                                       : QDir::toNativeSeparators(dict->ConfigFileName())));
    PrintLine(QStringLiteral("records: %1").arg(dict->Records().Count()));
    PrintLine(QStringLiteral("header-lines: %1").arg(dict->HeaderLines().size()));
    PrintLine(QStringLiteral("encoding: ") + dict->Source().Encoding.Name());
    PrintLine(QStringLiteral("record-marker: ") +
              dict->Settings().FieldMarkers().GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme));
    const TWdWritingSystems& languages = dict->Settings().WritingSystems();
    for (int i = 0; i < languages.Count(); ++i) {
        const TWdWritingSystem* ws = languages[i];
        // Position decides first: the writing system at 0 is "main" even if it is also marked as a
        // gloss language. With three systems, a later one is "gloss" or "alternative" by its own
        // flag.
        const QString role =
            i == 0 ? QStringLiteral("main")
                   : (ws->GetIsGlossLanguage() ? QStringLiteral("gloss") : QStringLiteral("alternative"));
        PrintLine(
            QStringLiteral("writing-system: %1 (%2, %3)").arg(ws->GetOutputName(), ws->GetCode(), role));
    }
    PrintEntryFacts(*dict);
    PrintLine(QStringLiteral("errors: %1").arg(errors));
    PrintLine(QStringLiteral("warnings: %1").arg(warnings));
    // The texts too, so a user can see what to mend in the data or the settings files.
    for (int i = 0; i < dict->Errors().Count(); ++i) {
        const TMzError& item = dict->Errors()[i];
        // Only warnings have their text printed here; fatal errors appear just in the count above.
        if (item.ErrorType == TMzErrorType::erWarning)
            PrintLine(QStringLiteral("warning: ") + item.Text);
    }
    if (parser.isSet(QStringLiteral("timings"))) {
        // Nanoseconds become milliseconds with two decimals: 1234567 gives "1.23 ms".
        for (const TWdLoadStepTime& step : dict->LoadTimings())
            PrintLine(QStringLiteral("time %1: %2 ms")
                          .arg(step.Step)
                          .arg(double(step.Nanoseconds) / 1e6, 0, 'f', 2));
        // The captions show whether the caches were used: a cached load never says "Sorting records...".
        PrintLine(QStringLiteral("steps: ") + captions.join(QStringLiteral(" | ")));
    }
    return 0;
}

// The line number in this output is the record's index plus 1, the same number RunLookupCommand
// prints, so the two must keep walking Records() in the same order.
int RunListCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("The lexicon database."));
    if (const int code = ParseCommand(parser, arguments, QStringLiteral("The records in display order."), 1);
        code >= 0)
        return code;
    const auto dict = LoadLexicon(parser, parser.positionalArguments().at(0));
    if (!dict)
        return 1;
    const TWdEntryRecords& records = dict->Records();
    QString out;
    for (int i = 0; i < records.Count(); ++i)
        out += records[i]->RecordName() + QLatin1Char('\t') + QString::number(records[i]->HomonymIndex()) +
               QLatin1Char('\n');
    // Each row ended with a newline; the last one goes because PrintLine ends the line. On an
    // empty text chop does nothing, and the test below then prints no line at all for an empty
    // lexicon.
    out.chop(1);
    if (records.Count() > 0)
        PrintLine(out);
    return 0;
}

int RunSaveCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    parser.addOption({QStringLiteral("out"), QStringLiteral("Write to FILE instead of in place."),
                      QStringLiteral("FILE")});
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("The lexicon database."));
    if (const int code =
            ParseCommand(parser, arguments, QStringLiteral("Load a lexicon and write it back."), 1);
        code >= 0)
        return code;
    const auto dict = LoadLexicon(parser, parser.positionalArguments().at(0));
    if (!dict)
        return 1;
    // Neither in place nor to another file: either would be the enciphered lexicon in plain text.
    if (QString refusal; !dict->MayWriteLexiconFiles(&refusal)) {
        PrintError(refusal);
        return 1;
    }
    if (parser.isSet(QStringLiteral("out"))) {
        QString error;
        // With --out only WriteDatabaseFile runs, on the named file, and the command returns
        // without reaching SaveToFile.
        if (!WriteDatabaseFile(*dict, parser.value(QStringLiteral("out")), &error)) {
            PrintError(error);
            return 1;
        }
        return 0;
    }
    if (!dict->SaveToFile()) {
        PrintError(dict->SaveError());
        return 1;
    }
    return 0;
}
