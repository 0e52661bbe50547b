/*
 * Finds the file that a database field names by walking the name part by part below a folder and
 * taking each part's spelling from disk where only the letter case differs. The three lookup
 * functions for pictures, sounds and attachments each list their candidate places in order of
 * preference, and the first that yields a file wins. Nothing is remembered between calls, so every
 * lookup reads the disk again.
 */
#include "core/dictMediaPathsU.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <functional>

namespace {
// Empty parts are dropped, so a leading separator does not make the name absolute: "\a\b.png"
// gives "a" and "b.png", both sought below the folder.
QStringList PathParts(const QString& relative) {
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return relative.split(separators, Qt::SkipEmptyParts);
}

/// The entry of `folder` called `name`, exactly or else ignoring case.
QString FindChild(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    // Testing the exact name first avoids listing the folder, and lets it win where two entries
    // differ only in case.
    if (QFileInfo::exists(exact))
        return exact;
    // Folders are listed too, since this also resolves the middle parts of a path.
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

using TCandidate = std::function<QString()>;

/// The first candidate that finds a file; later ones are not looked at, as each may list a folder.
QString FirstExisting(std::initializer_list<TCandidate> candidates) {
    for (const TCandidate& candidate : candidates) {
        const QString found = candidate();
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// The name is used unchanged: a relative one is resolved against the current directory, not the
// database folder, and case is not searched.
QString AsWritten(const QString& name) {
    const QFileInfo info(name);
    return info.isFile() ? info.absoluteFilePath() : QString();
}

// Any folder in the name is dropped, so "old\cat.png" is sought as "images/cat.png".
QString InSubfolder(const QString& databasePath, const QString& subfolder, const QString& name) {
    const QString bare = MediaBareFileName(name);
    return bare.isEmpty() ? QString() : FindFileUnder(databasePath, subfolder + QLatin1Char('/') + bare);
}
} // namespace

QString MediaBareFileName(const QString& name) {
    // With no separator both searches give -1, so the whole name is kept; a name ending in a
    // separator gives an empty one.
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(slash + 1);
}

QString FindFileUnder(const QString& folder, const QString& relative) {
    const QStringList parts = PathParts(relative);
    if (parts.isEmpty() || folder.isEmpty())
        return QString();
    QString path = QDir::cleanPath(folder);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        path = part == QLatin1String("..") ? QDir::cleanPath(path + QStringLiteral("/.."))
                                           : FindChild(path, part);
        if (path.isEmpty())
            return QString();
    }
    // A part may match a folder, so the end of the walk must be checked to be a file.
    return QFileInfo(path).isFile() ? path : QString();
}

QString PictureFileName(const QString& rawText) {
    // The prefix is tested before trimming: ".G.cat.jpg; 6cm" becomes "cat.jpg", but a space ahead
    // of ".G." would keep the prefix.
    QString name = rawText.startsWith(QLatin1String(".G.")) ? rawText.mid(3) : rawText;
    const qsizetype semicolon = name.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        name.truncate(semicolon);
    return name.trimmed();
}

QString CommonPicturesFolder(const QString& databasePath) {
    const QString parent = QDir::cleanPath(databasePath + QStringLiteral("/.."));
    const QString found = FindChild(parent, QStringLiteral("!Common"));
    return found.isEmpty() ? QDir(parent).filePath(QStringLiteral("!Common")) : QDir::cleanPath(found);
}

QString GetFullImagePath(const QString& rawText, const QString& databasePath) {
    const QString name = PictureFileName(rawText);
    if (name.isEmpty())
        return QString();
    const QString& db = databasePath;
    return FirstExisting({
        [&] { return FindFileUnder(db, name); },
        [&] { return InSubfolder(db, QStringLiteral("images"), name); },
        [&] { return FindFileUnder(CommonPicturesFolder(db), name); },
        [&] { return AsWritten(name); },
        [&] { return InSubfolder(db, QStringLiteral("pictures"), name); },
    });
}

QString GetFullSoundFilename(const QString& fileName, const QString& databasePath) {
    if (fileName.isEmpty())
        return QString();
    const QString& db = databasePath;
    return FirstExisting({
        [&] { return FindFileUnder(db, fileName); },
        [&] { return InSubfolder(db, QStringLiteral("sounds"), fileName); },
        [&] { return InSubfolder(db, QStringLiteral("audio"), fileName); },
        [&] { return InSubfolder(db, QStringLiteral("media"), fileName); },
        [&] { return AsWritten(fileName); },
    });
}

QString GetFullAttachedFilename(const QString& fileName, const QString& databasePath) {
    if (fileName.isEmpty())
        return QString();
    const QString& db = databasePath;
    // The name as written comes before "files", so a full path that still exists wins over a copy
    // there.
    return FirstExisting({
        [&] { return FindFileUnder(db, fileName); },
        [&] { return AsWritten(fileName); },
        [&] { return InSubfolder(db, QStringLiteral("files"), fileName); },
    });
}
