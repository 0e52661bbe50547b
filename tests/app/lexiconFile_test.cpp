/*
 * Checks how a configuration file's name leads to the lexicon database beside it, and that the
 * command line parser applies the same mapping. The files in the temporary folder all hold the
 * same single byte, so names and presence alone decide the answer.
 */
#include "app/appCommandLineU.h"
#include "app/appLexiconFileU.h"
#include "testSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(LexiconFile, ConfigurationStandsForTheDatabaseItBelongsTo) {
    QTemporaryDir dir;
    const QStringList files = {u"teop.db"_s,          u"teop.wdConfig"_s,  u"teop.wdCache-InitialLetters"_s,
                               u"yami.kova"_s,        u"yami.wdConfig"_s,  u"old.lex"_s,
                               u"old - Config.xml"_s, u"secret.wdEnc"_s,   u"secret.wdConfigEnc"_s,
                               u"orphan.wdConfig"_s,  u"plain.wdConfig"_s, u"plain.wdEnc"_s,
                               u"my.lex.sfm"_s,       u"my.lex.wdConfig"_s};
    for (const QString& file : files)
        ASSERT_TRUE(WriteAllBytes(dir.filePath(file), "x"));
    // A path comes back unchanged when it names a database already or when no database fits. Only
    // the last suffix is taken off: "my.lex.wdConfig" leaves "my.lex", which finds "my.lex.sfm".
    const struct {
        QString named, expected;
    } cases[] = {
        {u"teop.wdConfig"_s, u"teop.db"_s},
        {u"yami.wdConfig"_s, u"yami.kova"_s},
        {u"old - Config.xml"_s, u"old.lex"_s},
        {u"secret.wdConfigEnc"_s, u"secret.wdEnc"_s},
        {u"my.lex.wdConfig"_s, u"my.lex.sfm"_s},
        // An enciphered database goes with ".wdConfigEnc", so this configuration has none.
        {u"plain.wdConfig"_s, u"plain.wdConfig"_s},
        {u"orphan.wdConfig"_s, u"orphan.wdConfig"_s},
        {u"teop.db"_s, u"teop.db"_s},
        {u"yami.kova"_s, u"yami.kova"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        EXPECT_EQ(LexiconDatabaseFor(dir.filePath(c.named)), dir.filePath(c.expected));
    }
    // The program started from the file manager with a configuration opens its lexicon.
    EXPECT_EQ(ParseAppCommandLine({dir.filePath(u"teop.wdConfig"_s)}).FileName, dir.filePath(u"teop.db"_s));
}
