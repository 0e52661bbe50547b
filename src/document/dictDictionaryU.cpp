#include "document/dictDictionaryU.h"

#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "files/dictConfigFileWriterU.h"
#include "files/dictDatabaseTypeU.h"
#include "platform/platFileSystemU.h"
#include "platform/platServicesU.h"
#include "style/dictFormatU.h"
#include "style/dictFormatsU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString Tr(const char* text) {
    return QCoreApplication::translate("TWdDictionary", text);
}
} // namespace

TWdDictionary::TWdDictionary() : FDbTypeManager(std::make_unique<TWdDatabaseTypeManager>()) {
}

void TWdDictionary::SetServices(const TPlServices& services) {
    FServices = std::make_unique<TPlServices>(Platform().MergedWith(services));
}

TWdDictionary::~TWdDictionary() {
    Clear();
}

void TWdDictionary::Clear() {
    if (IsLocked())
        Unlock();
    ClearLexicon();
    FUsedMarkers.Clear();
    FMttLines.clear();
    FLoadedFilename.clear();
    FDbTypeManager->Clear();
    FSemDomains.clear();
    FSemDomainsBuilt = false;
    FMedia = {};
    FNeedsSave = false;
    FIsCreateNew = false;
    FSaveError.clear();
}

void TWdDictionary::SetDatabaseFileName(const QString& fileName) {
    FSource.DatabaseFileName = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    FSource.ConfigFileName.clear();
    FEditLock.SetDatabaseFileName(FSource.DatabaseFileName);
}

QString TWdDictionary::ConfigFileName() {
    if (FSource.ConfigFileName.isEmpty())
        FSource.ConfigFileName = TWdCompanionFiles::FindConfigFileName(DatabaseFileName());
    return FSource.ConfigFileName;
}

bool TWdDictionary::IsFirstTimeConfig() const {
    return !ConfigFileExists();
}

const QStringList& TWdDictionary::Markers() {
    return FUsedMarkers.Of(FFileStrings);
}

bool TWdDictionary::IsSfmMarkerUsed(const QString& marker) {
    return FUsedMarkers.Contains(FFileStrings, marker);
}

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

bool TWdDictionary::WriteConfigFile(const QString& fileName, bool forDistribution, QString* error) {
    const TPlServicesInUse services(Services());
    if (!MayWriteLexiconFiles(error))
        return false;
    const QString target = fileName.isEmpty() ? BuildConfigFileName(DatabaseFileName()) : fileName;
    const TWdConfigFileWriter writer(this);
    const bool written = writer.WriteFile(
        target, forDistribution ? TWdConfigFileWriteMode::cfDistribute : TWdConfigFileWriteMode::cfLocal,
        error);
    // The name is looked up again: a new current file replaces a legacy one.
    FSource.ConfigFileName.clear();
    return written;
}

bool TWdDictionary::BackupAndWriteConfigFile(QString* error) {
    if (!MayWriteLexiconFiles(error))
        return false;
    const QString current = ConfigFileName();
    if (QFileInfo::exists(current)) {
        const QString backup = current + QStringLiteral(".bak");
        QFile::remove(backup);
        // The configuration is still written: it is replaced atomically, so the old one is never half lost.
        if (QFile source(current); !source.copy(backup))
            FErrors.Add(TMzErrorType::erWarning,
                        Tr("The configuration could not be backed up to \"%1\": %2")
                            .arg(QDir::toNativeSeparators(backup), source.errorString()));
    }
    return WriteConfigFile(QString(), false, error);
}

void TWdDictionary::CheckCacheWritten(bool written, const QString& error) {
    if (!written)
        FErrors.Add(
            TMzErrorType::erWarning,
            Tr("A cache beside the database could not be written, so the next load builds it again: %1")
                .arg(error));
}
