/*
 * Keeps the state of one open lexicon together: its source, settings, records, indexes and
 * categories, and what is gathered from them. The configuration's name, the markers in use and the
 * user style tags are worked out at the first request and then kept, so whatever changes their
 * basis must also reset them. Clear() empties the loaded state in a fixed order but leaves the
 * source, and with it the database name, in place. Writing the configuration first passes a check
 * that refuses enciphered lexicons, and a failed backup or cache is recorded as a warning in the
 * error list.
 */
#include "core/dictDictionaryU.h"

#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "files/dictConfigFileWriterU.h"
#include "files/dictDatabaseTypeU.h"
#include "files/dictSettingsU.h"
#include "files/dictSfmLineU.h"
#include "platform/platFileSystemU.h"
#include "platform/platServicesU.h"
#include "render/dictFormatU.h"
#include "render/dictFormatsU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

void TWdDictionarySource::Clear() {
    SourceType = TWdDictionarySourceType::dstSfm;
    ConfigFileName.clear();
    DatabaseFileName.clear();
    Encoding = TMzTextEncoding::SystemCodePage();
}

// The result ends in a slash, so a file name can be appended directly: "/lex/Tok.txt" gives
// "/lex/". Without a database it is empty.
QString TWdDictionarySource::DatabasePath() const {
    if (DatabaseFileName.isEmpty())
        return QString();
    return QFileInfo(DatabaseFileName).absolutePath() + QLatin1Char('/');
}

// The records and the indexes receive a pointer to this dictionary while it is still being built,
// so their constructors must not count on its other members. Members are initialised in the order
// the class declares them, whatever the order written here.
TWdDictionary::TWdDictionary()
    : FSettings(std::make_unique<TWdLexiconConfig>()), FRecords(std::make_unique<TWdEntryRecords>(this)),
      FIndexes(std::make_unique<TWdIndexes>(this)), FCategories(std::make_unique<TWdCategories>()),
      FDbTypeManager(std::make_unique<TWdDatabaseTypeManager>()),
      FFieldUsageInfo(std::make_unique<TWdFieldUsageInfo>()) {
}

// Going through Clear() releases a held lock and empties the borrowers before the owners, instead
// of leaving that to the order in which the members are destroyed.
TWdDictionary::~TWdDictionary() {
    Clear();
}

void TWdDictionary::Clear() {
    // The lock is given up first, while the rest of the state is still in place.
    if (IsLocked())
        Unlock();
    // Indexes and categories borrow the entries and senses the records own: they go first.
    FIndexes->Clear();
    FCategories->Clear();
    FEntries.clear();
    FSenses.clear();
    FPrefixes.clear();
    FSuffixes.clear();
    FAlphabet.clear();
    FUnusedAlphabet.clear();
    FWordInitialLetters.clear();
    FUserStyleTags.clear();
    // The flag must fall together with its list: left true, it would make UserStyleTags() hand out
    // the emptied list as if it had been built. The same holds for FMarkersCollected and
    // Markers().
    FUserStyleTagsBuilt = false;
    FRecords->Clear();
    FRecords->SetLanguage(nullptr);
    FErrors.Clear();
    FMarkers.clear();
    FMarkersCollected = false;
    FMttLines.clear();
    FHeaderLines.clear();
    FFileStrings.Clear();
    FLoadedFilename.clear();
    FSettings->Clear();
    FDbTypeManager->Clear();
    FFieldUsageInfo->Clear();
    FSemDomains.clear();
    FSemDomainsBuilt = false;
    FImages.clear();
    FSounds.clear();
    FAttachedFiles.clear();
    FNeedsSave = false;
    FIsCreateNew = false;
    FSaveError.clear();
}

// Returns the first record in list order that is displayed, or null when there are no records or
// none of them is displayed. The record still belongs to the record list.
TWdEntryRecord* TWdDictionary::FirstDisplayedRecord() const {
    for (int i = 0; i < FRecords->Count(); ++i) {
        if (FRecords->Items(i)->IsDisplayed())
            return FRecords->Items(i);
    }
    return nullptr;
}

void TWdDictionary::SetDatabaseFileName(const QString& fileName) {
    // An absolute path keeps its meaning if the current folder changes later. An empty name stays
    // empty, which the other methods read as having no database.
    FSource.DatabaseFileName = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    // The kept configuration name belonged to the previous database; once it is empty,
    // ConfigFileName() looks again.
    FSource.ConfigFileName.clear();
}

namespace {
// Looks the message up under the fixed context "TWdDictionary"; when no translation is found, the
// source text itself comes back.
QString Tr(const char* text) {
    return QCoreApplication::translate("TWdDictionary", text);
}

QString ExtensionOf(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    // Searched in the bare file name, so "/lex.d/Tok" has no extension although its folder
    // contains a dot.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

bool HasExtension(const QString& fileName, std::initializer_list<const char*> extensions) {
    const QString ext = ExtensionOf(fileName);
    for (const char* candidate : extensions) {
        if (ext.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString WithoutExtension(const QString& fileName) {
    return fileName.left(fileName.size() - ExtensionOf(fileName).size());
}
} // namespace

QString TWdDictionary::BaseName() const {
    return WithoutExtension(DatabaseFileName());
}

bool TWdDictionary::IsKovaFilename(const QString& fileName) const {
    // An empty argument asks about this dictionary's own database. IsEncrypted() follows the same
    // rule.
    return HasExtension(fileName.isEmpty() ? DatabaseFileName() : fileName,
                        {".kova", ".pkova", ".wdKovaEnc"});
}

bool TWdDictionary::IsEncrypted(const QString& fileName) const {
    return HasExtension(fileName.isEmpty() ? DatabaseFileName() : fileName, {".enc", ".wdEnc", ".wdKovaEnc"});
}

QString TWdDictionary::BuildConfigFileName(const QString& databaseFileName) const {
    // "Tok.txt" leads to "Tok.wdConfig" and "Tok.wdEnc" to "Tok.wdConfigEnc": the database's
    // extension alone decides, and the file is not opened.
    return WithoutExtension(databaseFileName) +
           (IsEncrypted(databaseFileName) ? QStringLiteral(".wdConfigEnc") : QStringLiteral(".wdConfig"));
}

namespace {
// A free function cannot ask the dictionary whether the database is enciphered, so the caller
// passes the answer in.
QString LegacyConfigFileName(const QString& databaseFileName, bool encrypted) {
    return WithoutExtension(databaseFileName) +
           (encrypted ? QStringLiteral(" - Config.enc") : QStringLiteral(" - Config.xml"));
}
} // namespace

bool TWdDictionary::ConfigFileExists(const QString& databaseFileName) const {
    const QString db = databaseFileName.isEmpty() ? DatabaseFileName() : databaseFileName;
    if (db.isEmpty())
        return false;
    // Looks at the disk on each call and leaves the name kept by ConfigFileName() alone. Either
    // the current or the older name is enough.
    return QFileInfo::exists(BuildConfigFileName(db)) ||
           QFileInfo::exists(LegacyConfigFileName(db, IsEncrypted(db)));
}

QString TWdDictionary::ConfigFileName() {
    if (FSource.ConfigFileName.isEmpty() && !DatabaseFileName().isEmpty()) {
        const QString current = BuildConfigFileName(DatabaseFileName());
        const QString legacy = LegacyConfigFileName(DatabaseFileName(), IsEncrypted());
        // The older name is chosen only if it exists and the current one does not. The choice is
        // kept, so a file that appears later is not noticed until the name is cleared, as
        // SetDatabaseFileName() and WriteConfigFile() do.
        FSource.ConfigFileName = !QFileInfo::exists(current) && QFileInfo::exists(legacy) ? legacy : current;
    }
    return FSource.ConfigFileName;
}

bool TWdDictionary::IsFirstTimeConfig() const {
    // Also true when no database is set, since ConfigFileExists() then answers false.
    return !ConfigFileExists();
}

QString TWdDictionary::LockFileName() const {
    return BaseName() + QStringLiteral(".wdLocked");
}

QString TWdDictionary::ExportDefsFileName() const {
    return BaseName() + QStringLiteral(" - Export.xml");
}

QString TWdDictionary::IndexFileName(const QString& writingSystemOutputName) const {
    if (DatabaseFileName().isEmpty())
        return QString();
    return BaseName() + QStringLiteral(" - ") + writingSystemOutputName + QStringLiteral(".idx");
}

QString TWdDictionary::FromEndIndexFileName() const {
    return BaseName() + QStringLiteral(" - From End.idx");
}

QString TWdDictionary::WordInitialFilename() const {
    return BaseName() + QStringLiteral(".wdCache-InitialLetters");
}

QString TWdDictionary::UnusedLettersFilename() const {
    return BaseName() + QStringLiteral(".wdCache-UnusedLetters");
}

QString TWdDictionary::MTFileName() const {
    return BaseName() + QStringLiteral(".mt");
}

void TWdDictionary::DeleteIndexAndMTFiles() const {
    if (DatabaseFileName().isEmpty())
        return;
    const QFileInfo info(DatabaseFileName());
    // For "/lex/Tok.txt" the prefix is "Tok - ": it matches "Tok - English.idx" but not "Tok2 -
    // English.idx".
    const QString prefix = QFileInfo(BaseName()).fileName() + QStringLiteral(" - ");
    QDir folder = info.absoluteDir();
    // Literal prefix and suffix: a database name with "[" or "*" in it must not widen the match.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    // The names were listed before the first removal, so deleting files does not disturb the walk.
    for (const QString& name : names) {
        if (name.startsWith(prefix) &&
            (name.endsWith(QLatin1String(".wdIndex")) || name.endsWith(QLatin1String(".idx"))))
            folder.remove(name);
    }
    // This name lacks the " - " prefix, so the loop does not reach it. If the file is missing,
    // remove() merely returns false.
    QFile::remove(MTFileName());
}

void TWdDictionary::CollectMarkersUsed() {
    // Set before the work, so a lexicon that yields no lines is not loaded again at each call of
    // Markers().
    FMarkersCollected = true;
    if (FFileStrings.IsEmpty())
        LoadFileStrings();
    // A lexicon has a few dozen markers on a hundred thousand lines: keep each once, first spelling wins.
    QHash<QString, QString> found;
    // The end of the range is exclusive, so Count() takes in the last line. The callback returns
    // true even for a line that is no field, because false would end the walk there.
    FFileStrings.ForEachLine(0, FFileStrings.Count(), [&](int, QStringView line) {
        QStringView marker;
        QStringView contents;
        if (!SfmLine::SplitField(line, &marker, &contents))
            return true;
        // The lower-case key finds the duplicates while the value keeps the spelling: "Lx"
        // followed later by "lx" leaves just "Lx".
        const QString key = marker.toString().toLower();
        if (!found.contains(key))
            found.insert(key, marker.toString());
        return true;
    });
    // A hash returns its values in no particular order, so the sort is what makes the list stable.
    FMarkers = found.values();
    FMarkers.sort(Qt::CaseInsensitive);
}

const QStringList& TWdDictionary::Markers() {
    if (!FMarkersCollected)
        CollectMarkersUsed();
    return FMarkers;
}

bool TWdDictionary::IsSfmMarkerUsed(const QString& marker) {
    // Ignores case because the list holds one spelling per marker, which may differ from the one
    // asked for.
    return Markers().contains(marker, Qt::CaseInsensitive);
}

bool TWdDictionary::CanEdit() const {
    // Both conditions must hold: even with the edit permission, an enciphered lexicon cannot be
    // edited.
    return FSettings->HasPermission(TWdPermission::wdEdit) && !IsEncrypted();
}

// The refusal text is optional and is set only when the answer is false. The edit permission is
// not consulted here, so this answers a narrower question than CanEdit().
bool TWdDictionary::MayWriteLexiconFiles(QString* refusal) const {
    if (!IsEncrypted())
        return true;
    // Written in plain text, the enciphered database or configuration would no longer open.
    if (refusal)
        *refusal =
            Tr("\"%1\" is an enciphered lexicon, which comes with its configuration and is not changed: "
               "nothing was written")
                .arg(QDir::toNativeSeparators(DatabaseFileName()));
    return false;
}

TWdWritingSystem* TWdDictionary::Language() const {
    return FSettings->GetLanguage();
}

TWdWritingSystems& TWdDictionary::WritingSystems() {
    return FSettings->WritingSystems();
}

bool TWdDictionary::WriteConfigFile(const QString& fileName, bool forDistribution, QString* error) {
    if (!MayWriteLexiconFiles(error))
        return false;
    // Without a file name the target is the current name, never the older one, even if the
    // configuration was read from there.
    const QString target = fileName.isEmpty() ? BuildConfigFileName(DatabaseFileName()) : fileName;
    const TWdConfigFileWriter writer(this);
    const bool written = writer.WriteFile(
        target, forDistribution ? TWdConfigFileWriteMode::cfDistribute : TWdConfigFileWriteMode::cfLocal,
        error);
    // The name is looked up again: a new current file replaces a legacy one.
    FSource.ConfigFileName.clear();
    // The kept name has been dropped whether or not the writing succeeded, so the next lookup goes
    // by what is on disk.
    return written;
}

bool TWdDictionary::BackupAndWriteConfigFile(QString* error) {
    // Checked here as well as in WriteConfigFile(), so that a refusal comes before any backup is
    // touched.
    if (!MayWriteLexiconFiles(error))
        return false;
    // This may be the older name: "Tok - Config.xml" is then backed up as "Tok - Config.xml.bak",
    // while the new configuration goes to "Tok.wdConfig".
    const QString current = ConfigFileName();
    if (QFileInfo::exists(current)) {
        const QString backup = current + QStringLiteral(".bak");
        // QFile::copy() does not overwrite an existing file, so the previous backup has to go
        // first.
        QFile::remove(backup);
        // The configuration is still written: it is replaced atomically, so the old one is never half lost.
        if (QFile source(current); !source.copy(backup))
            FErrors.Add(TMzErrorType::erWarning,
                        Tr("The configuration could not be backed up to \"%1\": %2")
                            .arg(QDir::toNativeSeparators(backup), source.errorString()));
    }
    return WriteConfigFile(QString(), false, error);
}

// A cache that cannot be written is reported as a warning and does not stop the caller; the error
// text is used only in that case.
void TWdDictionary::CheckCacheWritten(bool written, const QString& error) {
    if (!written)
        FErrors.Add(
            TMzErrorType::erWarning,
            Tr("A cache beside the database could not be written, so the next load builds it again: %1")
                .arg(error));
}

const QStringList& TWdDictionary::UserStyleTags() {
    // Built once and then reused: formats changed afterwards do not show until the flag is reset,
    // as Clear() does.
    if (!FUserStyleTagsBuilt) {
        FUserStyleTags.clear();
        const TWdFormats& formats = FSettings->Formats();
        // The formats are of mixed types, and the cast yields null for those that are not user
        // styles. The tags keep the order of the formats.
        for (int i = 0; i < formats.Count(); ++i)
            if (const auto* style = dynamic_cast<const TWdUserStyleFormat*>(formats.Item(i)))
                FUserStyleTags << style->Tag();
        FUserStyleTagsBuilt = true;
    }
    return FUserStyleTags;
}
