#include "appLexiconFileU.h"

#include "core/dictCompanionFilesU.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
/// What a lexicon database may end in, most usual first: the open dialog's kinds and the enciphered ones.
const QStringList kDatabaseSuffixes = {u"db"_s,    u"dic"_s, u"txt"_s, u"lex"_s,   u"sfm"_s,      u"kova"_s,
                                       u"pkova"_s, u"xml"_s, u"enc"_s, u"wdEnc"_s, u"wdKovaEnc"_s};

/// The name the database's base name is taken from, when `fileName` is named like a configuration.
QString ConfigBaseName(const QFileInfo& file) {
    const QString name = file.fileName();
    for (const QString& ending : {u" - Config.xml"_s, u" - Config.enc"_s})
        if (name.endsWith(ending, Qt::CaseInsensitive))
            return name.chopped(ending.size());
    const QString suffix = file.suffix();
    if (suffix.compare("wdConfig"_L1, Qt::CaseInsensitive) == 0 ||
        suffix.compare("wdConfigEnc"_L1, Qt::CaseInsensitive) == 0)
        return file.completeBaseName();
    return QString();
}
} // namespace

QString LexiconDatabaseFor(const QString& fileName) {
    const QFileInfo config(fileName);
    const QString base = ConfigBaseName(config);
    if (base.isEmpty())
        return fileName;
    const QDir folder = config.absoluteDir();
    for (const QString& suffix : kDatabaseSuffixes) {
        const QString candidate = folder.filePath(base + u'.' + suffix);
        // The database must be the one this configuration belongs to (".wdConfigEnc" goes with an
        // enciphered database only), not just a file of the same name.
        if (candidate != config.absoluteFilePath() && QFileInfo(candidate).isFile() &&
            QFileInfo(TWdCompanionFiles::FindConfigFileName(candidate)) == config)
            return candidate;
    }
    return fileName;
}
