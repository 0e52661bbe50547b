/*
 * Copies lexicon files and folders into a temporary folder that lives as long as the copy object.
 * A failed step does not stop the copying; it is recorded, and the caller learns of it through
 * IsComplete.
 */
#include "testCopies.h"

#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
bool CopyFolder(const QString& from, const QString& to) {
    const QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    bool complete = true;
    for (const QFileInfo& info : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(info.fileName());
        // The copying stands left of `&&` so that it runs even after an earlier entry failed. The
        // other way round, the first failure would skip all the rest.
        complete =
            (info.isDir() ? CopyFolder(info.filePath(), target) : QFile::copy(info.filePath(), target)) &&
            complete;
    }
    return complete;
}
} // namespace

// An unset variable or one that is not a number reads as 0, so `yes` does not switch this on but
// `1` does.
bool SharedDataRequired() { return qEnvironmentVariableIntValue("GLOSSMERE_REQUIRE_SHARED_DATA") != 0; }

bool HasSharedData() {
    return QFileInfo(SharedDataPath(QStringLiteral("README.md"))).isFile();
}

// FFolder is computed from FDir, so FDir has to stay declared before it in the class.
TLexiconCopy::TLexiconCopy(const QString& sourceFolder, const QStringList& names, const QString& subfolder)
    : FFolder(subfolder.isEmpty() ? FDir.path() : FDir.filePath(subfolder)) {
    // An empty list of names counts as incomplete, so a lexicon folder that is missing or has no
    // .sfm files is noticed.
    FComplete = FDir.isValid() && QDir().mkpath(FFolder) && !names.isEmpty();
    for (const QString& name : names) {
        const QFileInfo source(QDir(sourceFolder).filePath(name));
        const QString target = Path(name);
        // QFile::copy does not overwrite, so a file named twice makes the copy incomplete.
        const bool copied = source.isDir() ? CopyFolder(source.filePath(), target)
                                           : source.isFile() && QFile::copy(source.filePath(), target);
        // A copy is written to; the originals may be read-only.
        QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
        FComplete = copied && FComplete;
    }
}

QString TLexiconCopy::Path(const QString& name) const {
    return QDir(FFolder).filePath(name);
}

std::unique_ptr<TLexiconCopy> CopySampleLexicon() {
    return std::make_unique<TLexiconCopy>(
        SamplesPath(QString()), QStringList{QStringLiteral("sample.db"), QStringLiteral("sample.wdConfig"),
                                            QStringLiteral("pictures"), QStringLiteral("sounds")});
}

std::unique_ptr<TLexiconCopy> CopySharedLexicon(const QString& name) {
    const QDir folder(SharedDataPath(name));
    return std::make_unique<TLexiconCopy>(folder.path(),
                                          folder.entryList({QStringLiteral("*.sfm")}, QDir::Files), name);
}
