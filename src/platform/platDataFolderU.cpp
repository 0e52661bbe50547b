#include "platform/platDataFolderU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace {
// Set by tests on the main thread while loads may run on another.
QMutex gFolderMutex;
QString gExplicitFolder;

QString ExplicitFolder() {
    QMutexLocker lock(&gFolderMutex);
    return gExplicitFolder;
}

// The engine also runs without a QCoreApplication (the tests), and then the running binary still says
// where the program lies; the working directory never does.
QString ApplicationDir() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(u"/proc/self/exe"_s).symLinkTarget()).absolutePath();
}
} // namespace

QString PlDataFolderFor(const QString& applicationDir, const QString& explicitFolder,
                        const QString& environmentFolder) {
    if (!explicitFolder.isEmpty())
        return QDir(explicitFolder).absolutePath();
    if (!environmentFolder.isEmpty())
        return QDir(environmentFolder).absolutePath();
    return QDir::cleanPath(QDir(applicationDir).absoluteFilePath(u"../share/glossmere"_s));
}

QString PlDataFolder() {
    return PlDataFolderFor(ApplicationDir(), ExplicitFolder(), qEnvironmentVariable("GLOSSMERE_DATA_DIR"));
}

void PlSetDataFolder(const QString& folder) {
    QMutexLocker lock(&gFolderMutex);
    gExplicitFolder = folder;
}
