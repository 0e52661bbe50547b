/*
 * Works out the names of the files beside a lexicon database by cutting off the database's
 * extension and adding a fixed ending. The static methods take the database name as an argument,
 * while the others build on the name given at construction. The disk is consulted when a
 * configuration is looked up and when the index caches are deleted. No result is kept, so an
 * answer about the disk holds only for the moment of the call.
 */
#include "core/dictCompanionFilesU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <initializer_list>

namespace {
QString ExtensionOf(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    // The folder part is already gone, so a dot in it is not mistaken for an extension:
    // "/v1.2/Tok" has none. The last dot counts, so "Tok.old.enc" gives ".enc".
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
    // Cutting by length keeps the folder: "/lex/Tok.enc" has 12 characters and its extension 4, so
    // the first 8, "/lex/Tok", remain.
    return fileName.left(fileName.size() - ExtensionOf(fileName).size());
}
} // namespace

QString TWdCompanionFiles::BaseName() const {
    return WithoutExtension(FDatabase);
}

bool TWdCompanionFiles::IsKovaFilename(const QString& fileName) {
    return HasExtension(fileName, {".kova", ".pkova", ".wdKovaEnc"});
}

bool TWdCompanionFiles::IsEncrypted(const QString& fileName) {
    // ".wdKovaEnc" is also in the list of IsKovaFilename, so such a name passes both tests.
    return HasExtension(fileName, {".enc", ".wdEnc", ".wdKovaEnc"});
}

QString TWdCompanionFiles::BuildConfigFileName(const QString& databaseFileName) {
    return WithoutExtension(databaseFileName) +
           (IsEncrypted(databaseFileName) ? QStringLiteral(".wdConfigEnc") : QStringLiteral(".wdConfig"));
}

QString TWdCompanionFiles::LegacyConfigFileName(const QString& databaseFileName) {
    return WithoutExtension(databaseFileName) + (IsEncrypted(databaseFileName)
                                                     ? QStringLiteral(" - Config.enc")
                                                     : QStringLiteral(" - Config.xml"));
}

QString TWdCompanionFiles::FindConfigFileName(const QString& databaseFileName) {
    if (databaseFileName.isEmpty())
        return QString();
    const QString current = BuildConfigFileName(databaseFileName);
    const QString legacy = LegacyConfigFileName(databaseFileName);
    // With both files or neither on disk the current name is returned, so the result may name a
    // file that does not exist yet.
    return !QFileInfo::exists(current) && QFileInfo::exists(legacy) ? legacy : current;
}

bool TWdCompanionFiles::ConfigFileExists(const QString& databaseFileName) {
    if (databaseFileName.isEmpty())
        return false;
    return QFileInfo::exists(BuildConfigFileName(databaseFileName)) ||
           QFileInfo::exists(LegacyConfigFileName(databaseFileName));
}

QString TWdCompanionFiles::LockFileName() const {
    return BaseName() + QStringLiteral(".wdLocked");
}

QString TWdCompanionFiles::ExportDefsFileName() const {
    return BaseName() + QStringLiteral(" - Export.xml");
}

QString TWdCompanionFiles::IndexFileName(const QString& writingSystemOutputName) const {
    if (FDatabase.isEmpty())
        return QString();
    return BaseName() + QStringLiteral(" - ") + writingSystemOutputName + QStringLiteral(".idx");
}

QString TWdCompanionFiles::FromEndIndexFileName() const {
    return BaseName() + QStringLiteral(" - From End.idx");
}

QString TWdCompanionFiles::WordInitialFilename() const {
    return BaseName() + QStringLiteral(".wdCache-InitialLetters");
}

QString TWdCompanionFiles::UnusedLettersFilename() const {
    return BaseName() + QStringLiteral(".wdCache-UnusedLetters");
}

QString TWdCompanionFiles::MTFileName() const {
    return BaseName() + QStringLiteral(".mt");
}

void TWdCompanionFiles::DeleteIndexAndMTFiles() const {
    if (FDatabase.isEmpty())
        return;
    const QFileInfo info(FDatabase);
    // The separator is part of the prefix, so for "Tok" the files of "Tok2" are passed over. "Tok
    // - Export.xml" shares the prefix, but its ending keeps it.
    const QString prefix = QFileInfo(BaseName()).fileName() + QStringLiteral(" - ");
    QDir folder = info.absoluteDir();
    // Literal prefix and suffix: a database name with "[" or "*" in it must not widen the match.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (name.startsWith(prefix) &&
            (name.endsWith(QLatin1String(".wdIndex")) || name.endsWith(QLatin1String(".idx"))))
            folder.remove(name);
    }
    QFile::remove(MTFileName());
}
