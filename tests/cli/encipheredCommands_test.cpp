/*
 * Checks that the init and save commands turn down an enciphered lexicon and leave the disk as it
 * was. Each test enciphers a small lexicon, runs a command on it, passes the result to
 * ExpectRefused and then looks at the files.
 */
#include "document/dictDictionaryU.h"
#include "testCli.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// A refusal needs all three: a failing exit code, the reason, and the database's path as the
// platform writes it.
void ExpectRefused(const TCliRun& run, const QString& database) {
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("enciphered"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(database))) << run.err.toStdString();
}
} // namespace

TEST(CliEncipheredTest, InitRefusesAnEncipheredDatabase) {
    TTestLexicon lexicon("\\lx ba\r\n\\ge father\r\n");
    const QString database = EncipherLexicon(lexicon, QStringLiteral("secret"), false);
    ExpectRefused(RunCli({QStringLiteral("init"), database}), database);
    EXPECT_FALSE(QFile::exists(lexicon.Folder() + QStringLiteral("/secret.wdConfigEnc")));
}

TEST(CliEncipheredTest, SaveRefusesAnEncipheredLexiconInPlaceAndElsewhere) {
    TTestLexicon lexicon("\\lx ba\r\n\\ge father\r\n");
    const QString database = EncipherLexicon(lexicon, QStringLiteral("secret"));
    // Taken before the first command, so the later comparison covers both attempts to save.
    const QByteArray bytes = ReadAllBytes(database);
    const QString out = lexicon.Folder() + QStringLiteral("/out.db");
    ExpectRefused(RunCli({QStringLiteral("save"), database}), database);
    ExpectRefused(RunCli({QStringLiteral("save"), database, QStringLiteral("--out"), out}), database);
    EXPECT_EQ(ReadAllBytes(database), bytes);
    EXPECT_FALSE(QFile::exists(out));
}
