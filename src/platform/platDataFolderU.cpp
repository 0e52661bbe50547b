#include "platform/platDataFolderU.h"

#include "platform/platServicesU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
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
    return PlDataFolderFor(ApplicationDir(), Platform().DataFolder,
                           qEnvironmentVariable("GLOSSMERE_DATA_DIR"));
}
