/*
 * Chooses the banner files for a home page, making the same choice for top and bottom from their
 * own settings and default names.
 */
#include "core/dictHomePageSettingsU.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool HasFolder(const QString& name) {
    return name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'));
}

QString ImageToShow(bool displayed, const QString& configured, const QString& defaultName,
                    const QString& databaseFolder, const QString& programFolder) {
    if (!displayed)
        return QString();
    const QString fallback = QDir(programFolder).filePath(QStringLiteral("Display/") + defaultName);
    if (configured.isEmpty())
        return fallback;
    // A configured name that holds a folder is not joined to the database folder, so a relative
    // one such as "pics/a.jpg" is tested against the current directory.
    const QString candidate = HasFolder(configured)
                                  ? QDir::fromNativeSeparators(configured)
                                  : QDir(databaseFolder).filePath(QStringLiteral("Display/") + configured);
    // The fallback path is handed back untested, so the caller may get a file that does not exist.
    return QFileInfo::exists(candidate) ? candidate : fallback;
}
} // namespace

void TWdHomePageSettings::GetFullImageFileNames(const QString& databaseFolder, const QString& programFolder,
                                                QString* top, QString* bottom) const {
    if (top)
        *top = ImageToShow(IsTopImageDisplayed, ImageTopFilename, QStringLiteral("homebanner1.jpg"),
                           databaseFolder, programFolder);
    if (bottom)
        *bottom = ImageToShow(IsBottomImageDisplayed, ImageBottomFilename, QStringLiteral("homebanner2.jpg"),
                              databaseFolder, programFolder);
}
