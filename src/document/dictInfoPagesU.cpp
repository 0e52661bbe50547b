/*
 * Finds the HTML start page of an information folder for the current interface language. Both
 * public lookups work out a folder, one under the program's data folder and one from the lexicon's
 * settings, and hand it to the same search.
 */
#include "dictInfoPagesU.h"

#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platDataFolderU.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString FindIndexFileName(const QString& folder, const QString& interfaceLanguage) {
    // An empty path would make QDir look in the current directory.
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    // The order is the preference, so a page in the interface language beats the general one.
    for (const QString& name : {u"index-"_s + interfaceLanguage + u".htm"_s, u"index.htm"_s,
                                u"index-en.htm"_s, u"index-fr.htm"_s, u"index-es.htm"_s, u"index-pt.htm"_s}) {
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString FindInfoPageIndexFileName(const QString& interfaceLanguage) {
    const QString data = PlDataFolder();
    return data.isEmpty() ? QString() : FindIndexFileName(QDir(data).filePath(u"info"_s), interfaceLanguage);
}

QString FindAboutLangPageIndexFileName(const TWdDictionary& dictionary, const QString& interfaceLanguage) {
    QString folder = dictionary.Settings().AboutLangDir();
    if (folder.isEmpty() || dictionary.DatabaseFileName().isEmpty())
        return {};
    // Qt path functions work with forward slashes, so this comes before the relative test and the
    // join.
    folder.replace(u'\\', u'/');
    // With the database "/lex/kar.txt", "about\kar" becomes "/lex/about/kar".
    if (QDir::isRelativePath(folder))
        folder = QFileInfo(dictionary.DatabaseFileName()).absoluteDir().filePath(folder);
    return QFileInfo(folder).isDir() ? FindIndexFileName(folder, interfaceLanguage) : QString();
}
