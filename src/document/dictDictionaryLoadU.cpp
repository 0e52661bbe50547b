/*
 * Reads a lexicon from disk and brings it into display order. ReadFromFile chooses the loader by
 * file name; for the backslash-marker format, LoadSfmLexicon runs a pipeline that reads the
 * configuration, fills FFileStrings with decoded lines, parses them into FRecords, then sorts,
 * numbers and indexes them. The lines come from the database or from the output of a change table,
 * and FSource keeps the encoding and leftover bytes of the file read. DetermineIndexMode compares
 * file times to decide whether caches may replace sorting, and SortRecords follows its decision.
 * Problems are gathered in FErrors, where a fatal one ends the load and a warning does not.
 */
#include "base/dictProgressU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDamagedTextU.h"
#include "document/dictDictionaryU.h"
#include "document/dictLoadPipelineU.h"
#include "files/dictConfigFileParserU.h"
#include "files/dictEncrypterU.h"
#include "files/dictSfmFileParserU.h"
#include "files/dictSfmLineU.h"
#include "platform/platBulkMemoryU.h"
#include "platform/platConvertersU.h"
#include "platform/platFileSystemU.h"
#include "platform/platServicesU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Only the presence of a mark matters here; the encoding and length found are dropped.
bool HasByteOrderMark(QByteArrayView head) {
    TMzTextEncoding encoding = TMzTextEncoding::Utf8();
    int markLength = 0;
    return TMzTextEncoding::DetectByteOrderMark(head, &encoding, &markLength);
}

QString Tr(const char* text) {
    return QCoreApplication::translate("TWdDictionary", text);
}

} // namespace

bool TWdDictionary::ReadFromFile(TWdProgress& progress) {
    const TPlServicesInUse services(Services());
    // Decided by the file name alone, before any of the file is read.
    FSource.SourceType =
        IsKovaFilename() ? TWdDictionarySourceType::dstKova : TWdDictionarySourceType::dstSfm;
    return IsKova() ? LoadKovaLexicon(progress) : LoadSfmLexicon(progress);
}

// Returns true only if the pipeline completed and the parser reported success as well.
bool TWdDictionary::LoadSfmLexicon(TWdProgress& progress) {
    using R = TWdLoadStepResult;
    const auto done = [](bool ok) { return ok ? R::lsDone : R::lsFailed; };
    FNeedsSave = false;
    bool recordsRead = false;
    TWdLoadPipeline pipeline;
    pipeline.Add(u"configuration"_s, [&] { return done(LoadConfigurationStep(progress)); });
    pipeline.Add(u"reading lines"_s, [&] { return done(ReadLinesStep(progress)); });
    pipeline.Add(u"first-time configuration"_s, [&] {
        if (!IsFirstTimeConfig())
            return R::lsSkipped;
        // Shown as the first-time configuration would set it up, without writing anything.
        ApplyFirstTimeConfiguration(FFirstTimeDefaults.LanguageName, FFirstTimeDefaults.RecordMarker);
        return R::lsDone;
    });
    pipeline.Add(u"records"_s, [&] {
        DetermineIndexMode();
        progress.SetCaption(Tr("Reading records..."));
        TWdSfmFileParser parser(this);
        parser.SetInterfaceLanguage(FInterfaceLanguage);
        // A false result does not stop the pipeline: what was read is still sorted, numbered and
        // indexed, and the result is returned at the end.
        recordsRead = parser.Execute(&progress);
        // From here on, whatever asks for a record's deferred fields has them parsed.
        if (parser.DeferredFields())
            SetDeferredFieldParser(std::make_unique<TWdSfmDeferredFieldParser>(*this));
        return R::lsDone;
    });
    pipeline.Add(u"sorting"_s, [&] { return SortRecords(progress), R::lsDone; });
    pipeline.Add(u"numbering"_s, [&] { return AssignIndexNumbersAndBuildEntryAndSenseLists(), R::lsDone; });
    // Every record was parsed into new entries by the records step.
    pipeline.Add(u"categories and indexes"_s, [&] { return FileCategoriesAndIndexes(&progress), R::lsDone; });
    pipeline.Add(u"alphabet"_s, [&] {
        progress.SetPosition(100);
        BuildAlphabet(&progress);
        return R::lsDone;
    });
    const bool completed = pipeline.Run(&progress, FErrors);
    FLoadTimings = pipeline.Timings();
    if (!completed)
        return false;
    progress.SetCaption(Tr("Preparing to display..."));
    return recordsRead;
}

// Used by both loaders. On failure the reason is already in FErrors, so the steps need only pass
// the result on.
bool TWdDictionary::LoadConfigurationStep(TWdProgress& progress) {
    progress.SetCaption(Tr("Reading configuration..."));
    if (!ReadConfigFile())
        return false;
    // Without the configuration it came with, an enciphered lexicon cannot be shown as its author set it
    // up, and it is never given a first one.
    if (IsFirstTimeConfig() && !MayWriteLexiconFiles()) {
        FErrors.Add(TMzErrorType::erFatal, Tr("The enciphered lexicon has no configuration file: %1")
                                               .arg(QDir::toNativeSeparators(ConfigFileName())));
        return false;
    }
    if (const TWdWritingSystem* language = Language()) {
        const QString title = language->DisplayNames().GetDisplayName(FInterfaceLanguage);
        // The window of progress keeps its former title if the language has no name in the
        // interface language.
        if (!title.isEmpty())
            progress.SetTitle(title);
    }
    return true;
}

// The change table has the first try at filling FFileStrings; the database itself is read if no
// lines came of it.
bool TWdDictionary::ReadLinesStep(TWdProgress& progress) {
    ApplyChangeTable(progress);
    // ApplyChangeTable returns nothing, so a failure to read its output shows only as a fatal
    // error here.
    if (FErrors.HasFatalError())
        return false;
    if (!FFileStrings.IsEmpty())
        return true;
    progress.SetCaption(Tr("Loading lexicon..."));
    return LoadFileStrings();
}

// Clears the document before anything else, so whatever must survive has to be set up afterwards
// or kept by the caller.
bool TWdDictionary::ReadConfigFile() {
    const TPlServicesInUse services(Services());
    Clear();
    // Unconfigured: the first-time defaults stand in memory and nothing is written.
    FDetectingUtf8 = IsFirstTimeConfig() && FFirstTimeDefaults.DetectUtf8;
    if (IsFirstTimeConfig())
        return true;
    TWdConfigFileParser parser(ConfigFileName());
    parser.SetSettings(FSettings.get());
    parser.SetInterfaceLanguage(FInterfaceLanguage);
    parser.SetDatabasePath(DatabasePath());
    if (!parser.Execute(nullptr)) {
        // Without its configuration the lexicon cannot be shown as its owner set it up: stop here, saying
        // why.
        for (const QString& message : parser.Errors())
            FErrors.Add(TMzErrorType::erFatal, message);
        return false;
    }
    // The standard semantic-domain list is not stored in the configuration; it comes from its own file.
    if (FSettings->Categories().CategoryStyle() == TWdCategoryStyle::csTSQVennic)
        FSettings->Categories().LoadFromTSQ();
    // The records get their language only now, since it comes from the configuration just read.
    FRecords->SetLanguage(Language());
    return true;
}

// Returns the marker without its backslash, or an empty string if no line has one. From the lines
// "\_sh v3.0" and "\lx ama" the result is "lx".
QString TWdDictionary::FindFirstMarker() const {
    QString found;
    FFileStrings.ForEachLine(0, FFileStrings.Count(), [&](int, QStringView line) {
        QStringView marker;
        QStringView contents;
        // Header markers such as "\_sh" belong to the field-data program, not to records.
        if (SfmLine::SplitField(line, &marker, &contents) && !marker.isEmpty() && !marker.startsWith(u'_'))
            found = marker.toString();
        // Returning false ends the walk, so it goes no further than the first marker found.
        return found.isEmpty();
    });
    return found;
}

// Tells whether some line starts with a backslash, looking no further than the first such line.
bool TWdDictionary::HasFieldLines() const {
    bool found = false;
    FFileStrings.ForEachLine(0, FFileStrings.Count(), [&](int, QStringView line) {
        // A null character ends the search with false. It is tested first, so a line that starts
        // with a backslash but holds a null character does not count; null characters after the
        // first field line are not looked at.
        if (line.contains(QChar(0)))
            return false;
        found = line.startsWith(u'\\');
        return !found;
    });
    return found;
}

namespace {
/// The change table's output is kept while it is as new as everything it was made from.
bool IsChangeTableOutputFresh(const QString& output, const QStringList& sources) {
    const TPlFileSystem& fs = *Platform().FileSystem;
    const qint64 outputTime = fs.ModifiedTime(output);
    // Equal times are accepted: with the output at 500, a source at 500 keeps it and one at 501
    // has it made again. A source whose time is 0 never makes the output stale.
    return outputTime != 0 && std::all_of(sources.begin(), sources.end(), [&](const QString& source) {
               return outputTime >= fs.ModifiedTime(source);
           });
}

// Adds the engine's own reason after a colon. With no table, or a table that gives no reason, the
// text stays as it is.
QString WithEngineReason(const QString& text, const TPlChangeTable* table) {
    const QString reason = table ? table->ErrorString() : QString();
    return reason.isEmpty() ? text : text + QStringLiteral(": ") + reason;
}
} // namespace

// On success FFileStrings holds the lines of the table's output. Where there is no table to apply
// it returns with the lines untouched, and ReadLinesStep goes on to the database.
void TWdDictionary::ApplyChangeTable(TWdProgress& progress) {
    const QString tableFile = FSettings->GetFullMttFilename(DatabasePath());
    // An enciphered lexicon ships with the table already applied.
    if (IsEncrypted() || tableFile.isEmpty() || !QFileInfo::exists(tableFile))
        return;
    const TPlChangeTableEngine* engine = Platform().ChangeTables;
    // A platform without an engine is no error, so this passes without a warning.
    if (!engine || !engine->IsAvailable())
        return;
    const QString shownTable = QDir::toNativeSeparators(tableFile);
    const QString output = MTFileName();
    // The lexicon can still be shown without its table, as it is in the database. Half an output must not
    // pass for a finished one at the next load.
    const auto fallBack = [&](const QString& failure) {
        QFile::remove(output);
        FErrors.Add(TMzErrorType::erWarning, failure + Tr("; the database is shown without it."));
    };
    const std::unique_ptr<TPlChangeTable> table = engine->CreateTable();
    // The table is loaded even when the output is fresh, so a table that no longer loads leads to
    // the database, not to an older output. WithEngineReason accepts the null pointer that is
    // possible here.
    if (!table || !table->LoadTable(tableFile, FSettings->IsUtf8()))
        return fallBack(
            WithEngineReason(Tr("The change table \"%1\" could not be loaded").arg(shownTable), table.get()));
    // A fresh output is used again without processing the database, which spares the work on later
    // loads.
    if (!IsChangeTableOutputFresh(output, {tableFile, DatabaseFileName(), ConfigFileName()})) {
        progress.SetCaption(Tr("Applying the change table..."));
        if (!table->ProcessFile(DatabaseFileName(), output))
            return fallBack(WithEngineReason(
                Tr("The change table \"%1\" could not be applied to the database").arg(shownTable),
                table.get()));
    }
    // The engine may report success and still leave no file, so the file itself is looked for.
    if (!QFileInfo::exists(output))
        return fallBack(
            Tr("The change table \"%1\" wrote no \"%2\"").arg(shownTable, QDir::toNativeSeparators(output)));
    progress.SetCaption(Tr("Loading lexicon..."));
    // The result is not used here: a failure has put a fatal error into FErrors, which
    // ReadLinesStep looks for.
    LoadFileStringsFrom(output);
}

bool TWdDictionary::LoadFileStrings() {
    return LoadFileStringsFrom(DatabaseFileName());
}

// Replaces FFileStrings with the lines of the given file. The old lines are dropped first, so
// after a failure they are gone as well.
bool TWdDictionary::LoadFileStringsFrom(const QString& fileName) {
    const TPlServicesInUse services(Services());
    FFileStrings.Clear();
    if (!QFileInfo::exists(fileName)) {
        FErrors.Add(TMzErrorType::erFatal,
                    Tr("The lexicon file does not exist: %1").arg(QDir::toNativeSeparators(fileName)));
        return false;
    }
    // Either the database or the change table's output, whichever is being read.
    FLoadedFilename = fileName;
    // Set again only when the new file ends in half a character, so bytes from an earlier file
    // must not stay behind.
    FSource.TrailingBytes.clear();
    if (IsEncrypted(fileName)) {
        QByteArray bytes;
        QString error;
        // A file that cannot be deciphered is an error, never an empty lexicon.
        if (!TWdEncrypter::Decrypt(fileName, &bytes, &error)) {
            FErrors.Add(TMzErrorType::erFatal, error);
            return false;
        }
        return CheckLinesStored(DecodeLines(bytes), fileName);
    }
    return ReadLines(fileName);
}

bool TWdDictionary::ReadLines(const QString& fileName) {
    QFile file(fileName);
    // Drops lines already stored, so a failed read never leaves part of a file behind. The error
    // text is fetched when this is called and so describes the latest failure.
    const auto fail = [&] {
        FErrors.Add(
            TMzErrorType::erFatal,
            Tr("Could not read \"%1\": %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
        FFileStrings.Clear();
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return fail();
    // Peeking leaves the position at the start, so the whole file can still be read afterwards.
    const QByteArray head = file.peek(10);
    // Telling UTF-8 from a code page needs every byte at once.
    if (FDetectingUtf8 && !HasByteOrderMark(head)) {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return fail();
        return CheckLinesStored(DecodeLines(bytes), fileName);
    }
    int markLength = 0;
    const TMzTextEncoding encoding = DatabaseEncoding(head, &markLength);
    FSource.Encoding = encoding;
    if (!file.seek(markLength))
        return fail();
    // Counted without the mark: a file of 1003 bytes with a mark of 3 has 1000 bytes of text.
    const qint64 byteCount = file.size() - markLength;
    bool stored = false;
    if (encoding.Kind() == TMzTextEncoding::TKind::Utf8) {
        // Kept as it is in the file: the lines are held in UTF-8.
        QByteArray bytes(byteCount, Qt::Uninitialized);
        // Advised before the read, while the new buffer is still untouched.
        BulkMemory::AdviseLargePages(bytes.data(), size_t(byteCount));
        // The buffer starts uninitialised, so a short read has to fail: the rest would hold
        // arbitrary bytes.
        if (file.read(bytes.data(), byteCount) != byteCount)
            return fail();
        stored = FFileStrings.SetUtf8(std::move(bytes));
    } else {
        QString text;
        // With 101 bytes of UTF-16 this yields 50 two-byte units, and the byte left over is read
        // separately below.
        if (!encoding.DecodeFrom(file, byteCount, &text))
            return fail();
        // Half a UTF-16 character at the end is no text, but it is the file's and goes back into it.
        if (encoding.Kind() != TMzTextEncoding::TKind::CodePage && byteCount % 2 != 0)
            FSource.TrailingBytes = file.read(1);
        stored = FFileStrings.SetText(text);
    }
    return CheckLinesStored(stored, fileName);
}

// Passes its argument through, so callers can end with it. FSource.Encoding must be set
// beforehand, as the report on damaged text is given FSource.
bool TWdDictionary::CheckLinesStored(bool stored, const QString& fileName) {
    if (stored)
        ReportDamagedText(FFileStrings, FSource, FErrors);
    else
        FErrors.Add(TMzErrorType::erFatal,
                    Tr("The lexicon file is too large to open: %1").arg(QDir::toNativeSeparators(fileName)));
    return stored;
}

// The UTF-8 setting outranks a byte order mark, and a mark outranks the system code page. With
// neither setting nor mark, the result is the code page and a mark length of 0.
TMzTextEncoding TWdDictionary::DatabaseEncoding(QByteArrayView head, int* markLength) const {
    TMzTextEncoding encoding = TMzTextEncoding::SystemCodePage();
    *markLength = 0;
    TMzTextEncoding::DetectByteOrderMark(head, &encoding, markLength);
    // The mark length is worked out anew, since the one found may belong to another encoding:
    // under this setting only the three-byte UTF-8 mark is skipped.
    if (FSettings->IsUtf8()) {
        encoding = TMzTextEncoding::Utf8();
        *markLength = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    }
    return encoding;
}

// The counterpart of ReadLines for bytes already in memory, such as a deciphered file or one whose
// encoding has to be detected.
bool TWdDictionary::DecodeLines(const QByteArray& bytes) {
    // A file may be shorter than ten bytes, and taking more than it has is not allowed.
    const QByteArrayView head = QByteArrayView(bytes).first(std::min<qsizetype>(10, bytes.size()));
    // Has to come before DatabaseEncoding, which reads this setting. Plain ASCII is valid UTF-8
    // too, so such a file is taken for UTF-8.
    if (FDetectingUtf8 && !HasByteOrderMark(head) && TMzTextEncoding::IsValidUtf8(bytes))
        FSettings->SetIsUtf8(true);
    int markLength = 0;
    const TMzTextEncoding encoding = DatabaseEncoding(head, &markLength);
    FSource.Encoding = encoding;
    if (encoding.Kind() == TMzTextEncoding::TKind::Utf8)
        return FFileStrings.SetUtf8(markLength == 0 ? bytes : bytes.sliced(markLength));
    // UTF-8 has returned above, so this concerns two-byte units: 9 bytes with a mark of 2 leave 7,
    // that is three units and one byte to keep.
    if (encoding.IsUnicode() && (bytes.size() - markLength) % 2 != 0)
        FSource.TrailingBytes = bytes.last(1);
    return FFileStrings.SetText(encoding.Decode(QByteArrayView(bytes).sliced(markLength)));
}

// Undoes reading UTF-8 text as the system code page: each line is turned back into its bytes,
// which are then read as UTF-8. Where the code page is Windows-1252, "Ã©" becomes the bytes C3 A9
// and then "é".
void TWdDictionary::ConvertFileStringsFromUTF8() {
    const TMzTextEncoding codePage = TMzTextEncoding::SystemCodePage();
    TWdDatabaseLines converted;
    for (int i = 0; i < FFileStrings.Count(); ++i)
        converted.Append(QString::fromUtf8(codePage.Encode(FFileStrings.Line(i))));
    // Replaced only after the loop, which reads the old lines throughout.
    FFileStrings = std::move(converted);
}

// Starts from loading and switches to creating as soon as one needed cache is missing or stale, so
// a single stale cache has all of them made anew. It also sets up the list of language indexes, so
// the settings must be in place by now.
void TWdDictionary::DetermineIndexMode() {
    FIndexMode = TWdIndexMode::imLoadIndex;
    const TPlFileSystem& fs = *Platform().FileSystem;
    const qint64 databaseTime = fs.ModifiedTime(DatabaseFileName());
    const qint64 configTime = fs.ModifiedTime(ConfigFileName());
    // Needed as a case of its own: a configuration time of 0 would let any existing cache pass the
    // comparison below.
    if (configTime == 0)
        FIndexMode = TWdIndexMode::imCreateIndex;
    const auto isFresh = [&](const QString& cache) {
        const qint64 t = fs.ModifiedTime(cache);
        // A cache as old as its sources is accepted here, whereas the letter caches must be
        // strictly newer.
        return t != 0 && t >= databaseTime && t >= configTime;
    };
    if (FSettings->IsSortNeeded() && !isFresh(MainIndexFileName()))
        FIndexMode = TWdIndexMode::imCreateIndex;
    if (FSettings->IsFromEndSort() && !isFresh(FromEndIndexFileName()))
        FIndexMode = TWdIndexMode::imCreateIndex;
    // The list is built again from the writing systems, so a repeated call adds no index twice.
    FIndexes->Clear();
    TWdWritingSystems& writingSystems = WritingSystems();
    for (int i = 0; i < writingSystems.Count(); ++i) {
        TWdWritingSystem* ws = writingSystems.Item(i);
        // The main language's cache name is the record-order cache: it orders records, not glosses.
        if (!ws->IsIndexed() || ws == Language())
            continue;
        FIndexes->AddIndex(TWdIndexType::idxLanguage, ws);
        const QString cache = IndexFileName(ws->GetOutputName());
        // The version is read only from a fresh cache. The loop runs on after a stale one, because
        // the remaining languages still need their indexes added.
        if (!isFresh(cache) || TWdIndexes::IsIndexVersionOutdated(TWdIndexes::ReadIndexFileVersion(cache)))
            FIndexMode = TWdIndexMode::imCreateIndex;
    }
}

// Brings the records into order, from the caches if FIndexMode allows it and they can be read,
// otherwise by sorting and writing them.
void TWdDictionary::SortRecords(TWdProgress& progress) {
    if (FSettings->IsSortNeeded()) {
        const QString cache = MainIndexFileName();
        // A cache that looks fresh but cannot be read leads to a sort, too.
        if (!(FIndexMode == TWdIndexMode::imLoadIndex && FRecords->ReadIndexFile(cache))) {
            // Only a real sort says so: a load from the caches shows no sorting step.
            progress.SetCaption(Tr("Sorting records..."));
            progress.SetPosition(10);
            // If the language cannot be prepared, the records keep their order and no cache is
            // written, so an unsorted order is not stored as a sorted one.
            if (PrepareSortLanguage(Tr("Failed to sort lexical entries:"))) {
                FRecords->Sort(&progress);
                QString error;
                if (MayWriteCaches())
                    CheckCacheWritten(FRecords->WriteIndexFile(cache, &error), error);
            }
        }
    }
    // Handled apart from the main order, with its own setting and cache, so one can come from its
    // cache while the other is sorted.
    if (FSettings->IsFromEndSort()) {
        const QString cache = FromEndIndexFileName();
        if (!(FIndexMode == TWdIndexMode::imLoadIndex && FRecords->ReadFromEndIndexFile(cache))) {
            progress.SetCaption(Tr("Sorting from end of words..."));
            progress.SetPosition(10);
            if (PrepareSortLanguage(Tr("Failed to sort from end of words:"))) {
                FRecords->SortFromEndOfWord(&progress);
                QString error;
                if (MayWriteCaches())
                    CheckCacheWritten(FRecords->WriteFromEndIndexFile(cache, &error), error);
            }
        }
    }
    // A key per record is a large lexicon's largest leftover of sorting, and only an edit that moves a
    // record needs them again: the load goes on without them, as a load from the caches does.
    FRecords->ReleaseSortIndexes();
}

// Having no language is no failure: sorting then goes ahead without one. If the sort rules cannot
// be initialised, the heading given by the caller and the reasons are added as a warning.
bool TWdDictionary::PrepareSortLanguage(const QString& failure) {
    TWdWritingSystem* language = Language();
    FRecords->SetLanguage(language);
    if (!language || language->Sorting().Initialise())
        return true;
    FErrors.AddBlankIfNotFirst();
    FErrors.Add(TMzErrorType::erWarning, failure);
    FErrors.Add(language->Sorting().Errors());
    return false;
}

// Named after the main language, which is why DetermineIndexMode leaves that language out of the
// gloss indexes.
QString TWdDictionary::MainIndexFileName() const {
    const TWdWritingSystem* language = Language();
    return IndexFileName(language ? language->GetOutputName() : QStringLiteral("Lexicon"));
}

namespace {

/// Numbers entries and senses depth-first in display order: an entry, its senses (each followed by the
/// sub-entries hung under it and its sub-senses), then the sub-entries hung under the entry itself.
class TIndexNumberer {
public:
    // Keeps references to the caller's lists, which must outlive it and be empty at the start,
    // since their sizes serve as the next numbers.
    TIndexNumberer(std::vector<TWdEntry*>& entries, std::vector<TWdSense*>& senses)
        : FEntries(entries), FSenses(senses) {}

    // Nested entries take over the main index of their record. If record 0 has one sub-entry, the
    // main entry gets number 0 and the sub-entry number 1, both with main index 0; the entry of
    // record 1 then gets number 2 and main index 1.
    void VisitEntry(TWdEntry* entry, int mainEntryIndex) {
        entry->SetMainEntryIndex(mainEntryIndex);
        // The size is read before the entry is added, so an entry's number is its position in the
        // list.
        entry->SetEntryIndex(int(FEntries.size()));
        FEntries.push_back(entry);
        for (TWdSense* sense : entry->Senses().List())
            VisitSense(sense, mainEntryIndex);
        VisitSubEntries(&entry->StructureFields(), mainEntryIndex);
    }

private:
    // Senses have a running number of their own, shared by senses and sub-senses at any depth.
    void VisitSense(TWdSense* sense, int mainEntryIndex) {
        sense->SetSenseIndex(int(FSenses.size()));
        FSenses.push_back(sense);
        for (const TWdFieldObjects* fields : sense->StructureFieldLists())
            VisitSubEntries(fields, mainEntryIndex);
        // A sense without sub-senses may have no list at all.
        if (const TWdSenses* subsenses = sense->SubsensesOrNull())
            for (TWdSense* subsense : subsenses->List())
                VisitSense(subsense, mainEntryIndex);
    }

    void VisitSubEntries(const TWdFieldObjects* fields, int mainEntryIndex) {
        // A null list is passed over, so callers need not test for one.
        if (fields)
            fields->ForEachSubEntry([&](TWdEntry* sub) { VisitEntry(sub, mainEntryIndex); }, true);
    }

    std::vector<TWdEntry*>& FEntries;
    std::vector<TWdSense*>& FSenses;
};

} // namespace

// Must run again whenever the order of the records changes, because the main index is the record's
// position in FRecords. The old lists are emptied first so that numbering restarts at 0.
void TWdDictionary::AssignIndexNumbersAndBuildEntryAndSenseLists() {
    FEntries.clear();
    FSenses.clear();
    TIndexNumberer numberer(FEntries, FSenses);
    for (int i = 0; i < FRecords->Count(); ++i)
        numberer.VisitEntry(FRecords->Items(i)->Entry(), i);
}
