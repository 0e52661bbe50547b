#pragma once

#include "base/classErrorsU.h"
#include "core/dictDatabaseLinesU.h"
#include "text/classTextEncodingU.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TWdCategories;
class TWdEntry;
class TWdEntryRecord;
class TWdEntryRecords;
class TWdFieldUsageInfo;
class TWdIndexes;
class TWdLangTextList;
class TWdLexiconConfig;
class TWdSense;
class TWdWritingSystem;
class TWdWritingSystems;

/// Parses the fields of a record that a load deferred (TWdEntryRecord::FieldsDeferred) into its entry.
class TWdDeferredFieldParser {
public:
    virtual ~TWdDeferredFieldParser() = default;
    virtual void ParseFields(TWdEntryRecord* record) = 0;
    /// The same for many records, on `threads` threads side by side.
    virtual void ParseFieldsOfRecords(const std::vector<TWdEntryRecord*>& records, int threads) = 0;
};

enum class TWdDictionarySourceType { dstSfm, dstKova };
enum class TWdIndexMode { imLoadIndex, imCreateIndex };

/// Where the open lexicon came from and how its text is encoded.
class TWdDictionarySource {
public:
    void Clear();
    /// Folder of the database with a trailing separator.
    QString DatabasePath() const;

    TMzTextEncoding Encoding = TMzTextEncoding::SystemCodePage();
    QString ConfigFileName;
    QString DatabaseFileName;
    TWdDictionarySourceType SourceType = TWdDictionarySourceType::dstSfm;
    /// What a UTF-16 file held after its last whole character: written back after the text.
    QByteArray TrailingBytes;
};

/// The lexicon as the readers fill it and the pages, lists and exports read it: settings, the database's
/// lines, records with their entries and senses, indexes, categories and alphabet. The document adds the
/// files and the load pipeline around it.
class TWdLexicon {
public:
    TWdLexicon();
    virtual ~TWdLexicon();
    TWdLexicon(const TWdLexicon&) = delete;
    TWdLexicon& operator=(const TWdLexicon&) = delete;

    const TWdDictionarySource& Source() const { return FSource; }
    TWdLexiconConfig& Settings() { return *FSettings; }
    const TWdLexiconConfig& Settings() const { return *FSettings; }
    TWdEntryRecords& Records() { return *FRecords; }
    const TWdEntryRecords& Records() const { return *FRecords; }
    /// Every entry, sub-entries included, in display order; borrowed from the records.
    const std::vector<TWdEntry*>& Entries() const { return FEntries; }
    /// Every sense in display order; borrowed.
    const std::vector<TWdSense*>& Senses() const { return FSenses; }
    TWdIndexes& Indexes() { return *FIndexes; }
    const TWdIndexes& Indexes() const { return *FIndexes; }
    /// The category tree, with the entries filed in it.
    TWdCategories& Categories() { return *FCategories; }
    const TWdCategories& Categories() const { return *FCategories; }
    TWdFieldUsageInfo& FieldUsageInfo() { return *FFieldUsageInfo; }
    const TWdFieldUsageInfo& FieldUsageInfo() const { return *FFieldUsageInfo; }
    TMzErrors& Errors() { return FErrors; }
    const TMzErrors& Errors() const { return FErrors; }
    const TWdDatabaseLines& FileStrings() const { return FFileStrings; }
    /// Puts the text's lines in place of the database's; false when it is too large for the line list.
    bool SetFileText(QStringView text) { return FFileStrings.SetText(text); }
    /// Lines before the first record.
    const QStringList& HeaderLines() const { return FHeaderLines; }
    void SetHeaderLines(const QStringList& lines) { FHeaderLines = lines; }
    TWdIndexMode IndexMode() const { return FIndexMode; }
    void SetIndexMode(TWdIndexMode mode) { FIndexMode = mode; }
    const QString& InterfaceLanguage() const { return FInterfaceLanguage; }
    void SetInterfaceLanguage(const QString& language) { FInterfaceLanguage = language; }
    /// How many threads parse the records of a load: 0 lets the reader choose from the machine and the
    /// lexicon, 1 parses them one after another.
    int ParseThreads() const { return FParseThreads; }
    void SetParseThreads(int threads) { FParseThreads = threads < 0 ? 0 : threads; }

    /// Whether a load of a standard-format lexicon defers the fields its later steps do not need to when
    /// they are first asked for (on by default).
    bool DefersFields() const { return FDefersFields; }
    void SetDefersFields(bool defers) { FDefersFields = defers; }
    /// Takes the parser of deferred fields; until one is set, deferred fields stay as the load left them.
    void SetDeferredFieldParser(std::unique_ptr<TWdDeferredFieldParser> parser);
    /// Parses the record's deferred fields, once, whichever thread asks first; the others wait for it.
    void ParseDeferredFields(TWdEntryRecord* record);
    /// The same for every record of `records` that deferred them, on every core: for walks over many
    /// records' fields (an export, a search that matches most records).
    void ParseDeferredFields(const std::vector<TWdEntryRecord*>& records);
    /// ParseDeferredFields for every record.
    void ParseAllDeferredFields();
    /// How many records have had their deferred fields parsed since the parser was set.
    int DeferredFieldParses() const { return FDeferredFieldParses.load(std::memory_order_relaxed); }

    QString DatabaseFileName() const { return FSource.DatabaseFileName; }
    QString DatabasePath() const { return FSource.DatabasePath(); }
    bool IsKova() const { return FSource.SourceType == TWdDictionarySourceType::dstKova; }
    bool IsSfm() const { return FSource.SourceType == TWdDictionarySourceType::dstSfm; }
    /// Edit permission, and a standard-format database that is not enciphered.
    bool CanEdit() const;
    /// The main lexicon writing system of the settings.
    TWdWritingSystem* Language() const;
    TWdWritingSystems& WritingSystems();
    TWdEntryRecord* FirstDisplayedRecord() const;
    /// The codes of the lexicon's user styles, which inline formatting removal drops.
    const QStringList& UserStyleTags();

    // --- Affixes: forms of records whose lexical form ends (prefixes) or begins (suffixes) with a hyphen.
    const QStringList& Prefixes() const { return FPrefixes; }
    const QStringList& Suffixes() const { return FSuffixes; }
    /// Files a record's lexical form as a prefix or suffix when it is one; `add` false takes it back.
    void FileAffix(const QString& lexicalForm, bool add);
    void SetAffixes(const QStringList& prefixes, const QStringList& suffixes);

    // --- Indexes, alphabet and word lookup (dictLexiconIndexesU.cpp).
    /// Files the words of a finished sense under the indexes of their writing systems.
    void AddToIndexRecords(TWdLangTextList& indexGlossList, TWdEntryRecord* record, TWdSense* sense);
    void AddAltFormsToIndexRecords(TWdEntry* entry);
    void BuildPartOfSpeechIndex();
    const QStringList& Alphabet() const { return FAlphabet; }
    const QStringList& UnusedAlphabet() const { return FUnusedAlphabet; }
    const QStringList& WordInitialLetters() const { return FWordInitialLetters; }
    bool IsLetterUsed(const QString& letter) const;
    QStringList GetPossibleRootList(const QString& word) const;
    /// The possible roots once each, in the order of their first place in GetPossibleRootList: what word
    /// look-ups try.
    QStringList GetDistinctRootList(const QString& word) const;
    TWdEntry* GetEntryFromWord(const QString& word, bool searchRoots = true,
                               const std::vector<TWdEntry*>* entries = nullptr) const;
    int GetEntryIndexFromWord(const QString& word) const;
    TWdEntry* GetSubEntryWithinEntry(const QString& word, TWdEntry* entry) const;

protected:
    /// Empties everything a load fills; the interface language stays.
    void ClearLexicon();

    TWdDictionarySource FSource;
    std::unique_ptr<TWdLexiconConfig> FSettings;
    TWdIndexMode FIndexMode = TWdIndexMode::imCreateIndex;
    std::unique_ptr<TWdEntryRecords> FRecords;
    std::vector<TWdEntry*> FEntries;
    std::vector<TWdSense*> FSenses;
    std::unique_ptr<TWdIndexes> FIndexes;
    std::unique_ptr<TWdCategories> FCategories;
    std::unique_ptr<TWdFieldUsageInfo> FFieldUsageInfo;
    QStringList FPrefixes;
    QStringList FSuffixes;
    /// The affixes once each, made when a look-up first needs them: a large lexicon files an affix once per
    /// homonymous record, and look-ups would otherwise weed the repeats out for every word.
    struct TWdDistinctAffixes {
        QStringList Prefixes;
        QStringList Suffixes;
    };
    const TWdDistinctAffixes& DistinctAffixes() const;
    void ForgetDistinctAffixes();
    mutable std::mutex FDistinctAffixesMutex;
    mutable std::optional<TWdDistinctAffixes> FDistinctAffixes;
    QStringList FAlphabet;
    QStringList FUnusedAlphabet;
    QStringList FWordInitialLetters;
    QStringList FUserStyleTags;
    bool FUserStyleTagsBuilt = false;
    TMzErrors FErrors;
    QString FInterfaceLanguage = QStringLiteral("en");
    int FParseThreads = 0;
    bool FDefersFields = true;
    std::unique_ptr<TWdDeferredFieldParser> FDeferredFieldParser;
    /// Read without the lock: a load sets it after its parse threads are done, before anyone asks.
    std::atomic<TWdDeferredFieldParser*> FDeferredFieldParserInUse{nullptr};
    /// Recursive: a parse could ask for another record's fields on the same thread.
    std::recursive_mutex FDeferredFieldsMutex;
    std::atomic<int> FDeferredFieldParses{0};
    QStringList FHeaderLines;
    TWdDatabaseLines FFileStrings;
};

struct TWdWordTables;

/// The lexicon's entries by each form of their names the word look-up compares, for many look-ups in a row
/// (an export): every try of the look-up is a hash look-up instead of a walk over all entries. Built for one
/// state of the lexicon.
class TWdEntryNameIndex {
public:
    explicit TWdEntryNameIndex(const TWdLexicon& lexicon);
    ~TWdEntryNameIndex();
    /// The same entry as the lexicon's GetEntryFromWord (word, searchRoots).
    TWdEntry* GetEntryFromWord(const QString& word, bool searchRoots) const;

private:
    const TWdLexicon& FLexicon;
    std::unique_ptr<TWdWordTables> FTables;
};
