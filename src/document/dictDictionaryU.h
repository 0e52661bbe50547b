#pragma once

#include "core/dictCompanionFilesU.h"
#include "core/dictLexiconU.h"
#include "document/dictEditLockU.h"
#include "document/dictLightScansU.h"
#include "document/dictLoadPipelineU.h"
#include "text/classTextEncodingU.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TMzFontStyleInfo;
class TWdDatabaseTypeManager;
enum class TWdMarkerType : quint8;
class TWdCategories;
class TWdCategoryFilings;
class TWdEntry;
class TWdFieldUsageInfo;
class TWdIndexes;
class TWdLangTextList;
class TWdSense;
class TWdWritingSystem;
class TWdWritingSystems;
class TWdEntryRecord;
class TWdEntryRecords;
class TWdLexiconConfig;
class TWdProgress;
struct TPlServices;

/// What a lexicon without a configuration file is read with, until the user configures it.
/// An empty record marker means: the marker of the first field line in the file.
struct TWdFirstTimeDefaults {
    QString RecordMarker;
    /// Name of the lexicon language; empty takes it from the database type or the file name.
    QString LanguageName;
    /// Read a file without byte-order mark as UTF-8 when it is well-formed UTF-8.
    bool DetectUtf8 = true;
};

/// The lexicon document: one per window, cleared and reused for every lexicon it opens.
class TWdDictionary : public TWdLexicon {
public:
    TWdDictionary();
    ~TWdDictionary() override;
    TWdDictionary(const TWdDictionary&) = delete;
    TWdDictionary& operator=(const TWdDictionary&) = delete;

    void Clear();

    /// Gives the document services of its own (a code page, fakes in tests): its loads, saves and
    /// configuration writes run under them on whichever thread runs them. What `services` leaves empty
    /// stays as the process has it now.
    void SetServices(const TPlServices& services);
    /// The document's own services, or null for the process's.
    TPlServices* Services() const { return FServices.get(); }

    TWdDictionarySource& Source() { return FSource; }
    const TWdDictionarySource& Source() const { return FSource; }
    QStringList& MttLines() { return FMttLines; }
    bool NeedsSave() const { return FNeedsSave; }
    void SetNeedsSave(bool needsSave) { FNeedsSave = needsSave; }
    bool IsCreateNew() const { return FIsCreateNew; }
    void SetIsCreateNew(bool value) { FIsCreateNew = value; }
    const QString& LoadedFilename() const { return FLoadedFilename; }
    /// Kept across Clear, like the interface language: the caller's choice for unconfigured lexicons.
    TWdFirstTimeDefaults& FirstTimeDefaults() { return FFirstTimeDefaults; }
    /// True when the lines hold any field line at all, so the file can be a lexicon database.
    bool HasFieldLines() const;
    /// The marker of the first field line, header markers such as "\_sh" aside: what starts the records
    /// when nothing else says so.
    QString FindFirstMarker() const;
    const std::vector<TWdLoadStepTime>& LoadTimings() const { return FLoadTimings; }

    // --- File names.
    void SetDatabaseFileName(const QString& fileName);
    /// The companion files of the open database.
    TWdCompanionFiles CompanionFiles() const { return TWdCompanionFiles(DatabaseFileName()); }
    /// The configuration file: the current name, or the legacy one when only that exists. Looked up once.
    QString ConfigFileName();
    QString BuildConfigFileName(const QString& databaseFileName) const {
        return TWdCompanionFiles::BuildConfigFileName(databaseFileName);
    }
    bool ConfigFileExists(const QString& databaseFileName = QString()) const {
        return TWdCompanionFiles::ConfigFileExists(databaseFileName.isEmpty() ? DatabaseFileName()
                                                                              : databaseFileName);
    }
    QString LockFileName() const { return CompanionFiles().LockFileName(); }
    QString ExportDefsFileName() const { return CompanionFiles().ExportDefsFileName(); }
    QString IndexFileName(const QString& writingSystemOutputName) const {
        return CompanionFiles().IndexFileName(writingSystemOutputName);
    }
    QString FromEndIndexFileName() const { return CompanionFiles().FromEndIndexFileName(); }
    QString WordInitialFilename() const { return CompanionFiles().WordInitialFilename(); }
    QString UnusedLettersFilename() const { return CompanionFiles().UnusedLettersFilename(); }
    QString MTFileName() const { return CompanionFiles().MTFileName(); }
    bool IsKovaFilename(const QString& fileName = QString()) const {
        return TWdCompanionFiles::IsKovaFilename(fileName.isEmpty() ? DatabaseFileName() : fileName);
    }
    bool IsEncrypted(const QString& fileName = QString()) const {
        return TWdCompanionFiles::IsEncrypted(fileName.isEmpty() ? DatabaseFileName() : fileName);
    }
    /// Deletes the caches and the change-table copy beside the database; failures are ignored.
    void DeleteIndexAndMTFiles() const { CompanionFiles().DeleteIndexAndMTFiles(); }

    // --- Loading.
    bool ReadFromFile(TWdProgress& progress);
    bool ReadConfigFile();
    bool IsFirstTimeConfig() const;
    bool LoadFileStrings();
    bool LoadFileStringsFrom(const QString& fileName);
    void DetermineIndexMode();
    void SortRecords(TWdProgress& progress);
    void AssignIndexNumbersAndBuildEntryAndSenseLists();
    /// Re-decodes every line as UTF-8, for a lexicon that has just been switched to UTF-8.
    void ConvertFileStringsFromUTF8();
    /// When the settings name a change table and an engine is present, runs it over the database into
    /// the copy of MTFileName (kept while it is newer than table, database and configuration) and reads
    /// the lines from there. An engine that fails leaves warnings and the lines unread, so that the
    /// database is read as it is.
    void ApplyChangeTable(TWdProgress& progress);

    // --- Entries, records and categories (dictDictionaryEntriesU.cpp).
    /// Files every entry under its categories anew. Entries the load has just made hold no categories yet,
    /// and are not cleared of them first.
    /// `onEveryCore` false files the records on this thread alone (while other work has the other cores).
    void AddEntriesToCategories(bool entriesJustParsed = false, bool onEveryCore = true);
    /// Files one entry, its senses and owned sub-entries under the document's categories.
    /// With `later`, leaves the categories' lists to it (see TWdCategories::AddEntry).
    void FileEntryUnderCategories(TWdEntry* entry, TWdCategoryFilings* later = nullptr);
    void ReadOrBuildIndexes(TWdProgress* progress);
    /// Both of the above for entries just parsed. They file the same entries into structures of their own,
    /// so on a large lexicon the categories are filed on a second core while the indexes are made.
    void FileCategoriesAndIndexes(TWdProgress* progress);
    TWdEntryRecord* AddNewRecord();
    TWdEntryRecord* AddCopyOfRecord(const TWdEntryRecord* source);
    void DeleteRecord(TWdEntryRecord* record);
    /// Takes the editor's lines ("\\marker text") as the record's edited lines, stamps the date field with
    /// today, parses the record again, moves it to its sorted place when its name changed, renumbers and
    /// files it again. True when the record is displayed.
    bool UpdateRecordFromEditorLines(TWdEntryRecord* record, const QStringList& editorLines);
    void UpdateOnMinorConfigChange();

    // --- Alphabet and letter caches (dictDictionaryIndexesU.cpp).
    void BuildAlphabet(TWdProgress* progress);
    void LoadOrBuildWordInitialLetters();

    // --- Configuration (dictDictionaryConfigU.cpp).
    TWdDatabaseTypeManager& DbTypeManager() { return *FDbTypeManager; }
    /// What the first-time configuration sets up before its pages are shown: database type, main language
    /// (named, else from the database type or the file name), gloss languages found in the data, markers with
    /// the record marker (given, else from the database type, else the first marker), fonts, case and sort
    /// rules, labels and categories. False, with error set, for a file that is no lexicon database and for
    /// an enciphered one.
    bool ApplyFirstTimeConfiguration(const QString& languageName = QString(),
                                     const QString& recordMarker = QString(), QString* error = nullptr);
    /// Loads the database lines and reads the database type, before a first-time configuration.
    void PrepareForFirstTimeConfig();
    /// Initialises the database-type manager once: from the settings' type file, else the database header.
    void ReadDatabaseType();
    void InitialiseMarkers();
    void InitialiseFonts();
    /// The distinctive font the field-data program's settings give the marker of a field type; empty for
    /// the common fonts.
    QString GetTrunkettFontName(int markerType, const TWdWritingSystem* writingSystem = nullptr);
    static bool IsCommonFontName(const QString& fontName);
    void LoadDefaultCaseAndSortOrders(bool firstTime);
    /// Writes the configuration file (by default beside the database, locally) through an atomic save;
    /// refused for an enciphered lexicon.
    bool WriteConfigFile(const QString& fileName = QString(), bool forDistribution = false,
                         QString* error = nullptr);
    bool BackupAndWriteConfigFile(QString* error = nullptr);

    // --- Light scans of the lines (dictDictionaryScansU.cpp).
    bool BuildSemDomainList();
    bool ReadForCategories();
    bool ReadForLabels();
    bool ReadForDistribute();
    const QStringList& SemDomains();
    const QStringList& Images() const { return FMedia.Images; }
    const QStringList& Sounds() const { return FMedia.Sounds; }
    const QStringList& AttachedFiles() const { return FMedia.AttachedFiles; }

    // --- Marker services for the editor and the wizard (dictDictionaryMarkersU.cpp).
    /// The editor font of a marker; false when the marker's type leaves the font as it was.
    bool GetMarkerFontInfo(const QString& marker, TMzFontStyleInfo& fontInfo);
    /// The field-data program's name for the marker, else the configured marker's description.
    QString GetMarkerDisplayName(const QString& marker);
    /// The marker configured for the field type (in that language) occurs in the database.
    bool IsMarkerUsed(TWdMarkerType type, const TWdWritingSystem* writingSystem = nullptr);
    bool IsMarkerUsedInAnyLanguage(TWdMarkerType type);

    // --- Markers that occur.
    /// The markers of the lines in memory, each once, sorted ignoring case; empty before the lines are
    /// loaded, which is the caller's to do.
    const QStringList& Markers();
    bool IsSfmMarkerUsed(const QString& marker);

    // --- Saving and locking.
    /// Writes the database back in place, atomically; false with SaveError set when nothing was written
    /// (an enciphered lexicon is never written).
    bool SaveToFile(TWdProgress* progress = nullptr);
    const QString& SaveError() const { return FSaveError; }
    /// Builds the text that saving writes: header lines, then every record in display order.
    QStringList BuildSaveLines() const;
    /// False, with the reason in `refusal` when given, for an enciphered lexicon: it comes with its
    /// configuration and is never written back, neither its database nor its configuration.
    bool MayWriteLexiconFiles(QString* refusal = nullptr) const;
    bool IsLocked() const { return FEditLock.IsLocked(); }
    /// Makes the database read-only and writes the lock file beside it. False when either fails; a lock
    /// file that cannot be written is also a warning in the error list, and `failure` receives why.
    /// A Kova lexicon is never locked: it cannot be edited.
    bool Lock(QString* failure = nullptr);
    void Unlock() { FEditLock.Unlock(); }
    bool LockFileExists() const { return FEditLock.LockFileExists(); }
    /// What the window does on entering edit mode: clears a stale lock, then locks or refuses, saying why.
    TWdEditLockResult BeginEditLock(QString* refusal);
    /// Writes the skeleton database of a new lexicon.
    bool WriteNewLexicon(QString* error = nullptr);

private:
    /// Caches sit beside a configured database only: an unconfigured lexicon is shown without writing
    /// anything.
    bool MayWriteCaches() const { return !DatabaseFileName().isEmpty() && !IsFirstTimeConfig(); }
    /// A cache that could not be written costs only time, so it is a warning, with the writer's `error`.
    void CheckCacheWritten(bool written, const QString& error);
    /// The load of a backslash-marker database, as a pipeline of steps.
    bool LoadSfmLexicon(TWdProgress& progress);
    bool LoadKovaLexicon(TWdProgress& progress);
    /// Gives a Kova lexicon read for the first time the settings it is shown with.
    void ApplyKovaFirstTimeDefaults();
    bool LoadConfigurationStep(TWdProgress& progress);
    /// The database's lines, through the change table when there is one.
    bool ReadLinesStep(TWdProgress& progress);
    bool ReadLines(const QString& fileName);
    /// False when the text is too large for the line list.
    bool DecodeLines(const QByteArray& bytes);
    /// Says so when the lines could not be stored (`stored` false); returns `stored`.
    bool CheckLinesStored(bool stored, const QString& fileName);
    /// The encoding the database is read in: its byte-order mark's, UTF-8 when the lexicon is set so, else
    /// the system code page; `markLength` receives the length of a mark to skip.
    TMzTextEncoding DatabaseEncoding(QByteArrayView head, int* markLength) const;
    /// Gives the records the main language to sort by; on failure adds the heading and the sorting's errors.
    bool PrepareSortLanguage(const QString& failure);
    QString MainIndexFileName() const;
    /// The lines to scan, loaded when there are none; false when they could not be loaded.
    bool EnsureFileStrings();

    TWdUsedMarkers FUsedMarkers;
    bool FNeedsSave = false;
    QStringList FMttLines;
    QString FLoadedFilename;
    TWdEditLock FEditLock;
    bool FIsCreateNew = false;
    QString FSaveError;
    TWdFirstTimeDefaults FFirstTimeDefaults;
    std::vector<TWdLoadStepTime> FLoadTimings;
    std::unique_ptr<TWdDatabaseTypeManager> FDbTypeManager;
    std::unique_ptr<TPlServices> FServices;
    QStringList FSemDomains;
    bool FSemDomainsBuilt = false;
    TWdDistributionMedia FMedia;
    bool FDetectingUtf8 = false;
};
