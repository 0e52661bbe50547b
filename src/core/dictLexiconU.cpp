/*
 * Resets a lexicon as a whole, parses record fields that the load put off, and keeps the affix
 * lists and style tags that word look-up and indexing use. Once a parser is set, fields are parsed
 * on request, singly or in a batch, under one mutex. An atomic copy of the parser pointer lets
 * requests return without that lock while no parser is set. Lists derived from the affixes and
 * formats are cached, so code that changes their source must also drop the cache.
 */
#include "core/dictLexiconU.h"

#include "base/classWorkSharesU.h"
#include "core/dictCategoryU.h"
#include "core/dictCompanionFilesU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "style/dictFormatU.h"
#include "style/dictFormatsU.h"

#include <QFileInfo>

void TWdDictionarySource::Clear() {
    SourceType = TWdDictionarySourceType::dstSfm;
    ConfigFileName.clear();
    DatabaseFileName.clear();
    Encoding = TMzTextEncoding::SystemCodePage();
    TrailingBytes.clear();
}

// "/data/lex.db" gives "/data/", ready for a file name to be appended; an unset name gives an
// empty path, not a lone slash.
QString TWdDictionarySource::DatabasePath() const {
    if (DatabaseFileName.isEmpty())
        return QString();
    return QFileInfo(DatabaseFileName).absolutePath() + QLatin1Char('/');
}

TWdLexicon::TWdLexicon()
    : FSettings(std::make_unique<TWdLexiconConfig>()), FRecords(std::make_unique<TWdEntryRecords>(this)),
      FIndexes(std::make_unique<TWdIndexes>(this)), FCategories(std::make_unique<TWdCategories>()),
      FFieldUsageInfo(std::make_unique<TWdFieldUsageInfo>()) {
}

TWdLexicon::~TWdLexicon() {
    // Clearing here fixes the order of release, which would otherwise follow the order in which
    // the members are declared.
    ClearLexicon();
}

void TWdLexicon::ClearLexicon() {
    // Indexes and categories borrow the entries and senses the records own: they go first.
    FIndexes->Clear();
    FCategories->Clear();
    // This waits for the mutex, so a parse already running ends before the records it fills are
    // cleared below.
    SetDeferredFieldParser(nullptr);
    FEntries.clear();
    FSenses.clear();
    FPrefixes.clear();
    FSuffixes.clear();
    ForgetDistinctAffixes();
    FAlphabet.clear();
    FUnusedAlphabet.clear();
    FWordInitialLetters.clear();
    FUserStyleTags.clear();
    // UserStyleTags goes by this flag, not by the list being empty; left set, it would return no
    // tags for the next lexicon.
    FUserStyleTagsBuilt = false;
    FRecords->Clear();
    FRecords->SetLanguage(nullptr);
    FErrors.Clear();
    FHeaderLines.clear();
    FFileStrings.Clear();
    FSettings->Clear();
    FFieldUsageInfo->Clear();
}

void TWdLexicon::SetDeferredFieldParser(std::unique_ptr<TWdDeferredFieldParser> parser) {
    const std::lock_guard lock(FDeferredFieldsMutex);
    FDeferredFieldParser = std::move(parser);
    // The release store pairs with the acquire loads in both ParseDeferredFields, so a thread that
    // sees the new pointer also sees the parser fully built.
    FDeferredFieldParserInUse.store(FDeferredFieldParser.get(), std::memory_order_release);
    FDeferredFieldParses.store(0, std::memory_order_relaxed);
}

void TWdLexicon::ParseDeferredFields(TWdEntryRecord* record) {
    // Until the load has set the parser, its steps see the entries as the parse left them.
    if (!record || !FDeferredFieldParserInUse.load(std::memory_order_acquire))
        return;
    const std::lock_guard lock(FDeferredFieldsMutex);
    // Checked again under the lock: another thread may have parsed this record while this one
    // waited, or the parser may have been removed.
    if (!record->FieldsDeferred() || !FDeferredFieldParser)
        return;
    // Cleared only once the fields are in place: other threads read the entry as soon as it is.
    FDeferredFieldParser->ParseFields(record);
    record->SetFieldsDeferred(false);
    FDeferredFieldParses.fetch_add(1, std::memory_order_relaxed);
}

// Nulls and records already parsed are skipped, but duplicates are not, so each record should be
// listed once.
void TWdLexicon::ParseDeferredFields(const std::vector<TWdEntryRecord*>& records) {
    if (!FDeferredFieldParserInUse.load(std::memory_order_acquire))
        return;
    const std::lock_guard lock(FDeferredFieldsMutex);
    std::vector<TWdEntryRecord*> deferred;
    for (TWdEntryRecord* record : records)
        if (record && record->FieldsDeferred())
            deferred.push_back(record);
    if (deferred.empty() || !FDeferredFieldParser)
        return;
    // A thread costs more than a few hundred records take.
    constexpr int kRecordsPerThread = 500;
    FDeferredFieldParser->ParseFieldsOfRecords(
        deferred, ShareThreadCount(int(deferred.size()), kRecordsPerThread, FParseThreads));
    // Threads that found a record marked wait for the lock, and find it cleared then.
    for (TWdEntryRecord* record : deferred)
        record->SetFieldsDeferred(false);
    // Counts records, not calls, to match the single-record version.
    FDeferredFieldParses.fetch_add(int(deferred.size()), std::memory_order_relaxed);
}

void TWdLexicon::ParseAllDeferredFields() {
    std::vector<TWdEntryRecord*> records;
    records.reserve(size_t(FRecords->Count()));
    for (int i = 0; i < FRecords->Count(); ++i)
        records.push_back(FRecords->Items(i));
    ParseDeferredFields(records);
}

TWdEntryRecord* TWdLexicon::FirstDisplayedRecord() const {
    for (int i = 0; i < FRecords->Count(); ++i) {
        if (FRecords->Items(i)->IsDisplayed())
            return FRecords->Items(i);
    }
    return nullptr;
}

// Files "re-" as the prefix "re" and "-ing" as the suffix "ing"; a form without a hyphen at either
// end is ignored. Repeats are kept on purpose: when two records file "-s", removing one takes out
// a single copy and the suffix stays in use for the other.
void TWdLexicon::FileAffix(const QString& lexicalForm, bool add) {
    // "-" alone is neither: it would add an empty affix that every word begins or ends with.
    if (lexicalForm.size() < 2)
        return;
    QStringList* list = nullptr;
    QString affix;
    if (lexicalForm.endsWith(u'-')) {
        list = &FPrefixes;
        affix = lexicalForm.chopped(1);
    } else if (lexicalForm.startsWith(u'-')) {
        list = &FSuffixes;
        affix = lexicalForm.mid(1);
    }
    if (!list)
        return;
    if (add)
        list->append(affix);
    else
        list->removeOne(affix);
    // GetDistinctRootList reads cached copies of these lists and would go on stripping the old
    // affixes if they were kept.
    ForgetDistinctAffixes();
}

// Takes bare affixes in the form FileAffix stores, "re" rather than "re-", since roots are found
// by comparing them directly with the word.
void TWdLexicon::SetAffixes(const QStringList& prefixes, const QStringList& suffixes) {
    FPrefixes = prefixes;
    FSuffixes = suffixes;
    ForgetDistinctAffixes();
}

bool TWdLexicon::CanEdit() const {
    // A Kova lexicon is read from XML and never written back.
    return FSettings->HasPermission(TWdPermission::wdEdit) && !IsKova() &&
           !TWdCompanionFiles::IsEncrypted(FSource.DatabaseFileName);
}

TWdWritingSystem* TWdLexicon::Language() const {
    return FSettings->GetLanguage();
}

TWdWritingSystems& TWdLexicon::WritingSystems() {
    return FSettings->WritingSystems();
}

// Built on first use and then reused, so a style added to the formats later appears only after the
// flag has been reset, as ClearLexicon does.
const QStringList& TWdLexicon::UserStyleTags() {
    if (!FUserStyleTagsBuilt) {
        FUserStyleTags.clear();
        const TWdFormats& formats = FSettings->Formats();
        for (int i = 0; i < formats.Count(); ++i)
            if (const auto* style = dynamic_cast<const TWdUserStyleFormat*>(formats.Item(i)))
                FUserStyleTags << style->Tag();
        FUserStyleTagsBuilt = true;
    }
    return FUserStyleTags;
}
