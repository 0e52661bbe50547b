/*
 * Exports a loaded lexicon as Kova XML, RTF or a web site. RunExportCommand checks the format, the
 * target and the lexicon's permission, then calls the function for that format. That function
 * fills a settings object from the options, connects a writer to the dictionary and the settings,
 * and passes the writer to RunExport, which runs the export thread and waits for it. The functions
 * that check options print their own message and return an exit code, or -1 to go on. Exit code 2
 * stands for wrong options, 1 for a lexicon or export that fails.
 */
#include "cliExportU.h"

#include "base/dictProgressU.h"
#include "cliEntryCommandsU.h"
#include "cliLoadU.h"
#include "core/dictIndexesU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictExportThreadsU.h"
#include "export/dictKovaDocumentWriterU.h"
#include "export/dictRtfDocumentWriterU.h"
#include "export/dictWebExportU.h"
#include "export/dictWebPageWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// The option names are kept here because they are used both where the options are declared and
// where they are read; a name that differed between the two would read as an option not given.
const QString kFormat = u"format"_s;
const QString kOut = u"out"_s;
const QString kKind = u"kind"_s;
const QString kIndexLang = u"index-lang"_s;
const QString kColumns = u"columns"_s;
const QString kPaper = u"paper"_s;
const QString kPictures = u"pictures"_s;
const QString kPictureText = u"picture-text"_s;
const QString kFields = u"fields"_s;
const QString kFramed = u"framed"_s;
const QString kFrameless = u"frameless"_s;
const QString kAudio = u"audio"_s;
const QString kAudioLinks = u"audio-links"_s;
const QString kAudioText = u"audio-text"_s;

// Runs the export thread to its end; on a terminal a progress line shows what it is doing.
template <class TThread = TWdExportToDocumentThread>
bool RunExport(TWdDocumentWriter& writer, const QString& outFile) {
    // Declared before the thread, which holds a pointer to it, so that it is destroyed after the
    // thread.
    TWdProgress progress;
    TThread thread;
    thread.Writer = &writer;
    thread.Progress = &progress;
    // When Start refuses, the writer has produced nothing, and the function leaves before it polls
    // or waits.
    if (!thread.Start()) {
        PrintError(u"another export is running"_s);
        return false;
    }
    // Progress goes to standard error, and only when that is a terminal, so redirected logs get no
    // control characters and standard output keeps just the result line.
    const bool terminal = isatty(fileno(stderr));
    // Polls ten times a second, so the end of an export may be noticed up to 100 ms late.
    while (!thread.Finished()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (terminal) {
            const TWdProgress::TSnapshot now = progress.Snapshot();
            // The carriage return rewrites the same line, and the escape sequence clears what is
            // left of it, so a shorter caption leaves no tail of a longer one. With no line end
            // written, the flush makes sure it shows.
            std::fprintf(stderr, "\r%s %3d%%\x1b[K", qPrintable(now.Caption), now.Position);
            std::fflush(stderr);
        }
    }
    // Clears the progress line before an error, a warning or the result is printed, which would
    // otherwise start on top of it.
    if (terminal)
        std::fprintf(stderr, "\r\x1b[K");
    // Joins the thread before its outcome and the writer's errors are read, and before the objects
    // it points to go out of scope.
    thread.WaitFor();
    if (!thread.Success()) {
        const QString why = writer.Errors().isEmpty() ? u"export failed"_s : writer.Errors().join(u' ');
        PrintError(u"Could not write document \""_s + QDir::toNativeSeparators(outFile) + u"\": "_s + why);
        return false;
    }
    return true;
}

// Takes no parser: the format options for fields, languages, pictures and layout are not applied
// to this format. The target is set as the Kova file name, not as the export file name that RTF
// uses.
int ExportKova(TWdDictionary& dict, const QString& outFile) {
    TWdDocumentWriterSettings settings;
    settings.SetKovaFileName(outFile);
    settings.SetDocumentType(TWdDocType::dtKovaXml);
    // The writer is given the addresses of the dictionary and the settings. The settings are
    // declared first so that they outlive it.
    TWdKovaDocumentWriter writer;
    writer.SetDictionary(&dict);
    writer.SetSettings(&settings);
    if (!RunExport(writer, outFile))
        return 1;
    PrintLine(
        u"%1 entries written to %2"_s.arg(settings.ExportCount()).arg(QDir::toNativeSeparators(outFile)));
    return 0;
}

// The field types named in a comma-separated list by their stored names ("Gloss,Examples"), or "all".
bool ParseFields(const QString& list, TWdFieldTypes& items) {
    // Starts from an empty set, so the list replaces what the caller had in it rather than adding
    // to it. An empty list succeeds and leaves the set empty, which the callers turn into all
    // fields. On an unknown name the set is left partly filled, and the callers stop.
    items = TWdFieldTypes();
    for (const QString& raw : list.split(u',', Qt::SkipEmptyParts)) {
        const QString name = raw.trimmed();
        bool known = false;
        for (int i = 0; i < kFieldTypeCount; ++i) {
            const auto type = static_cast<TWdFieldType>(i);
            // Custom fields are matched by a name given here; the other types are matched by the
            // name from the lexicon configuration. That name may be empty, and such a type can
            // then be reached through "all" alone.
            const QString stored = type == TWdFieldType::wdCustomField
                                       ? u"CustomFields"_s
                                       : TWdLexiconConfig::GetDisplayItemRegName(type);
            // The loop does not stop at a match: "all" has to reach each type, and a stored name
            // shared by several types selects them together. In "Gloss, all" the first name adds
            // its type and the second adds the rest.
            if (name.compare(u"all"_s, Qt::CaseInsensitive) == 0 ||
                (!stored.isEmpty() && stored.compare(name, Qt::CaseInsensitive) == 0)) {
                items.Include(type);
                known = true;
            }
        }
        if (!known) {
            PrintError(u"unknown field: "_s + name);
            return false;
        }
    }
    return true;
}

TWdFieldTypes AllFieldTypes() {
    TWdFieldTypes items;
    for (int i = 0; i < kFieldTypeCount; ++i)
        items.Include(static_cast<TWdFieldType>(i));
    return items;
}

// The gloss languages a fresh export shows: every gloss language, else the first after the lexicon's own.
void ChooseLanguages(TWdDictionary& dict, TWdDocumentWriterSettings& settings) {
    // Item 0 is the lexicon's own language, so the search starts at 1. With systems 0 to 3 of
    // which 2 and 3 are gloss languages, 2 and 3 are added; with none marked, system 1 is added
    // alone. A lexicon with a single writing system gets no languages.
    const TWdWritingSystems& systems = dict.Settings().WritingSystems();
    for (int i = 1; i < systems.Count(); ++i)
        if (systems.Item(i)->GetIsGlossLanguage())
            settings.Languages().Add(systems.Item(i));
    // The count shows that the loop found nothing only if the list was empty at the start, so both
    // callers call ClearLanguages first.
    if (settings.Languages().Count() == 0 && systems.Count() > 1)
        settings.Languages().Add(systems.Item(1));
}

// The value of the row named `text` (ignoring case); null when no row is.
template <class T, size_t N>
const T* FindChoice(const std::pair<const char16_t*, T> (&rows)[N], const QString& text) {
    // Returns the address of the value inside the caller's table, so the table has to outlive the
    // pointer. The callers use static tables.
    for (const auto& [name, value] : rows)
        if (text.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

// The choice of pictures or sounds named by an option; an exit code when it is wrong, else -1.
int ParseMediaChoice(const QCommandLineParser& parser, const QString& option, TWdImageChoice& choice) {
    static const std::pair<const char16_t*, TWdImageChoice> choices[] = {
        {u"none", TWdImageChoice::imcNone},
        {u"all", TWdImageChoice::imcAll},
        {u"with-text", TWdImageChoice::imcIncludeMatchingText},
        {u"without-text", TWdImageChoice::imcOmitMatchingText}};
    const auto* found = FindChoice(choices, parser.value(option));
    // PrintError returns nothing, so the comma operator makes 2 the value of the return statement.
    // The same form is used for the other option errors below. `choice` keeps its old value in
    // that case.
    if (!found)
        return PrintError(u"unknown --"_s + option + u" (none, all, with-text or without-text): "_s +
                          parser.value(option)),
               2;
    choice = *found;
    return -1;
}

// Applies the options to the settings; an exit code when one is wrong, else -1.
int ApplyDocumentOptions(const QCommandLineParser& parser, TWdDictionary& dict,
                         TWdDocumentWriterSettings& settings) {
    // Lower-cased for comparison, while the error message shows the value as typed. No --kind
    // means alphabetical.
    const QString kind = parser.value(kKind).toLower();
    if (kind.isEmpty() || kind == u"alphabetical")
        settings.SetDisplayMode(TWdDisplayMode::dmExportToDocLexicon);
    else if (kind == u"classified")
        settings.SetDisplayMode(TWdDisplayMode::dmExportToDocClassified);
    else if (kind == u"index")
        settings.SetDisplayMode(TWdDisplayMode::dmExportToDocIndex);
    else
        return PrintError(u"unknown --kind: "_s + parser.value(kKind)), 2;
    const bool index = settings.DisplayMode() == TWdDisplayMode::dmExportToDocIndex;
    // Sets the default for the kind of document, which --columns then overrides; the order
    // matters, as the second call replaces the first.
    settings.PageSettings().SetNumColumns(index ? 3 : 2);
    if (parser.isSet(kColumns)) {
        bool ok = false;
        const int columns = parser.value(kColumns).toInt(&ok);
        // toInt gives 0 and clears `ok` for text that is not a number, so "two", "0" and "11" are
        // all refused. The lower bound also makes the cast to unsigned below lossless.
        if (!ok || columns < 1 || columns > 10)
            return PrintError(u"--columns takes 1 to 10"_s), 2;
        settings.PageSettings().SetNumColumns(static_cast<quint32>(columns));
    }
    if (parser.isSet(kPaper)) {
        static const std::pair<const char16_t*, qint32> papers[] = {
            {u"A4", TMzPageSettings::kPaperA4},
            {u"Letter", TMzPageSettings::kPaperLetter},
            {u"A5", TMzPageSettings::kPaperA5},
            {u"B5", TMzPageSettings::kPaperB5}};
        const auto* paper = FindChoice(papers, parser.value(kPaper));
        if (!paper)
            return PrintError(u"unknown --paper (A4, Letter, A5 or B5): "_s + parser.value(kPaper)), 2;
        settings.PageSettings().SetPaperSize(*paper);
    }
    // Without --pictures the stored choice and its text stay as they are, and --picture-text has
    // no effect on its own.
    if (parser.isSet(kPictures)) {
        TWdImageChoice choice = TWdImageChoice::imcAll;
        if (const int code = ParseMediaChoice(parser, kPictures, choice); code >= 0)
            return code;
        settings.SetImageChoice(choice);
        settings.SetImageChoiceText(parser.value(kPictureText));
    }
    // Begins with the stored selection, which stands unless --fields is given. An empty selection,
    // whether stored or from an empty list, is widened to all field types so that the document is
    // not left without fields.
    TWdFieldTypes items = settings.ExportDisplayItems();
    if (parser.isSet(kFields) && !ParseFields(parser.value(kFields), items))
        return 2;
    settings.SetExportDisplayItems(items.IsEmpty() ? AllFieldTypes() : items);
    settings.ClearLanguages();
    ChooseLanguages(dict, settings);
    if (index) {
        TWdIndexRecords* chosen = nullptr;
        if (parser.isSet(kIndexLang)) {
            // FindIndexByName also accepts "pos" and then gives the part-of-speech index, which is
            // no gloss index; the type check turns that down along with names that match nothing.
            chosen = FindIndexByName(dict, parser.value(kIndexLang));
            if (!chosen || chosen->IndexType() != TWdIndexType::idxLanguage)
                return PrintError(u"no gloss index for --index-lang "_s + parser.value(kIndexLang)), 2;
        } else {
            // Prefers the index of the first gloss language. If that language has none, the loop
            // takes the first language index in the dictionary's order and stops there.
            chosen = dict.Indexes().FindIndex(TWdIndexType::idxLanguage,
                                              dict.Settings().WritingSystems().GetFirstGlossLanguage());
            for (int i = 0; !chosen && i < dict.Indexes().Count(); ++i)
                if (dict.Indexes().Items(i)->IndexType() == TWdIndexType::idxLanguage)
                    chosen = dict.Indexes().Items(i);
            // Exit code 1, not 2: no option was wrong, the lexicon itself has nothing to export as
            // an index.
            if (!chosen)
                return PrintError(u"this lexicon has no gloss index"_s), 1;
        }
        settings.SetIndexLanguage(chosen->Language());
    }
    return -1;
}

int ExportRtf(const QCommandLineParser& parser, TWdDictionary& dict, const QString& outFile) {
    TWdDocumentWriterSettings settings;
    settings.SetDocumentType(TWdDocType::dtRTF);
    // Options are applied before the writer is made, so a wrong one ends the command before the
    // export thread starts.
    if (const int code = ApplyDocumentOptions(parser, dict, settings); code >= 0)
        return code;
    settings.SetExportFileName(outFile);
    TWdRtfDocumentWriter writer;
    writer.SetDictionary(&dict);
    writer.SetSettings(&settings);
    if (!RunExport(writer, outFile))
        return 1;
    // Warnings go to standard error and leave the exit code at 0, since the document was written.
    for (const QString& warning : writer.Warnings())
        PrintError(warning);
    PrintLine(
        u"%1 entries written to %2"_s.arg(settings.ExportCount()).arg(QDir::toNativeSeparators(outFile)));
    return 0;
}
int ExportWeb(const QCommandLineParser& parser, TWdDictionary& dict, const QString& outFolder) {
    if (parser.isSet(kFramed) && parser.isSet(kFrameless))
        return PrintError(u"--framed and --frameless exclude each other"_s), 2;
    TWdDocumentWriterSettings settings;
    // Framed is the default, so --framed changes nothing by itself and matters only for the
    // conflict check above.
    settings.SetDisplayMode(parser.isSet(kFrameless) ? TWdDisplayMode::dmExportToWebPageFrameless
                                                     : TWdDisplayMode::dmExportToWebPageFramed);
    TWdImageChoice choice = TWdImageChoice::imcAll;
    if (parser.isSet(kPictures)) {
        if (const int code = ParseMediaChoice(parser, kPictures, choice); code >= 0)
            return code;
        settings.SetImageChoiceText(parser.value(kPictureText));
    }
    settings.SetImageChoice(choice);
    // The variable is used for pictures first, so it is set back to "all" here; otherwise
    // --pictures none without --audio would drop the sounds too.
    choice = TWdImageChoice::imcAll;
    if (parser.isSet(kAudio)) {
        if (ParseMediaChoice(parser, kAudio, choice) >= 0)
            return 2;
        settings.SetAudioChoiceText(parser.value(kAudioText));
    }
    settings.SetAudioChoice(choice);
    const QString links = parser.value(kAudioLinks).toLower();
    // An empty value passes this check and falls to the popup style below. Anything else must be
    // one of the two names, compared in lower case.
    if (!links.isEmpty() && links != u"simple" && links != u"popup")
        return PrintError(u"unknown --audio-links (simple or popup): "_s + parser.value(kAudioLinks)), 2;
    settings.SetAudioLinkStyle(links == u"simple" ? TWdAudioLinkStyle::alsSimple
                                                  : TWdAudioLinkStyle::alsAudioPlayerPopup);
    // Unlike the RTF export, this starts from an empty set and not from the stored selection, so
    // without --fields the site gets all field types.
    TWdFieldTypes items;
    if (parser.isSet(kFields) && !ParseFields(parser.value(kFields), items))
        return 2;
    settings.SetExportDisplayItems(items.IsEmpty() ? AllFieldTypes() : items);
    settings.ClearLanguages();
    ChooseLanguages(dict, settings);
    // Splits the target into parent folder and site name: "/home/me/site" gives the export folder
    // "/home/me" and the name "site".
    const QFileInfo site(outFolder);
    settings.SetWebExportDir(site.absolutePath());
    settings.SetWebExportName(site.fileName());
    TWdWebPageWriter writer;
    writer.SetDictionary(&dict);
    writer.SetSettings(&settings);
    if (!RunExport<TWdExportToWebThread>(writer, outFolder))
        return 1;
    for (const QString& warning : writer.Warnings())
        PrintError(warning);
    // Reports the folder that the writer says it used, not the path from the command line.
    PrintLine(u"%1 entries written to %2"_s.arg(settings.ExportCount())
                  .arg(QDir::toNativeSeparators(writer.OutputFolder())));
    return 0;
}
} // namespace

int RunExportCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    parser.addOption(
        {kFormat, u"The export format: kova (Kova XML), rtf (a printed dictionary) or web (a web site)."_s,
         u"FORMAT"_s});
    parser.addOption(
        {kOut, u"The file to write (replaced if it exists); for web, the site's folder."_s, u"FILE"_s});
    parser.addOption({kKind, u"rtf: alphabetical (default), classified or index."_s, u"KIND"_s});
    parser.addOption({kIndexLang,
                      u"rtf index: the gloss language, by name or code (default: the first indexed)."_s,
                      u"LANG"_s});
    parser.addOption(
        {kColumns, u"rtf: columns of the entries, 1 to 10 (default 2; 3 for an index)."_s, u"N"_s});
    parser.addOption({kPaper, u"rtf: A4, Letter, A5 or B5 (default: the stored choice)."_s, u"PAPER"_s});
    parser.addOption(
        {kPictures,
         u"rtf, web: none, all, with-text or without-text (rtf default: the stored choice; web: all)."_s,
         u"WHICH"_s});
    parser.addOption(
        {kPictureText, u"rtf, web: the text that with-text and without-text look for."_s, u"TEXT"_s});
    parser.addOption({kFields,
                      u"rtf, web: the fields to write, comma-separated (Gloss,Examples,...) or all."_s,
                      u"LIST"_s});
    parser.addOption(
        {kFramed, u"web: a framed site with title menu, index pages and categories (default)."_s});
    parser.addOption({kFrameless, u"web: a frameless site of letter pages."_s});
    parser.addOption({kAudio, u"web: sounds none, all (default), with-text or without-text."_s, u"WHICH"_s});
    parser.addOption({kAudioText,
                      u"web: the text in a sound's file name that with-text and without-text look for."_s,
                      u"TEXT"_s});
    parser.addOption({kAudioLinks, u"web: sound links simple or popup (default)."_s, u"STYLE"_s});
    parser.addPositionalArgument(u"DB"_s, u"The lexicon database."_s);
    if (const int code = ParseCommand(parser, arguments, u"Export a whole lexicon to a file."_s, 1);
        code >= 0)
        return code;
    const QString format = parser.value(kFormat).toLower();
    // The format and the target are checked before loading, so a typing error is reported at once
    // and not after a long load.
    if (format != u"kova" && format != u"rtf" && format != u"web") {
        PrintError(format.isEmpty() ? u"--format is required (kova, rtf or web)"_s
                                    : u"unknown export format: "_s + parser.value(kFormat));
        return 2;
    }
    if (parser.value(kOut).isEmpty()) {
        PrintError(u"--out FILE is required"_s);
        return 2;
    }
    const auto dict = LoadLexicon(parser, parser.positionalArguments().at(0));
    if (!dict)
        return 1;
    // Kova and RTF exports share one permission; a web site has its own. The lexicon has to be
    // loaded first because the permission is stored in its settings.
    if (!dict->Settings().HasPermission(format == u"web" ? TWdPermission::wdExportToWeb
                                                         : TWdPermission::wdExportToWord)) {
        PrintError(u"this lexicon may not be exported"_s);
        return 1;
    }
    // Made absolute here so that the export functions, their messages and the split into folder
    // and name work on a full path.
    const QString outFile = QFileInfo(parser.value(kOut)).absoluteFilePath();
    if (format == u"web")
        return ExportWeb(parser, *dict, outFile);
    return format == u"rtf" ? ExportRtf(parser, *dict, outFile) : ExportKova(*dict, outFile);
}
