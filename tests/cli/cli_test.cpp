/*
 * Runs the command-line program and judges it from outside, by exit code, output, error text and
 * the files it leaves. Each test works on a copied lexicon or on small files written to a
 * temporary folder, so the originals stay as they are. Together the tests cover the info, list and
 * save commands, their help and their failures. Numbers such as 54 records belong to the sample
 * data and change with it.
 */
#include "testCli.h"
#include "testCopies.h"
#include "testSupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CliTest, InfoOnTheSampleLexicon) {
    const auto sample = CopySampleLexicon();
    const TCliRun run = RunCli({"info", sample->Path("sample.db")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The order of the lines does not matter, since each text is looked for anywhere in the
    // output.
    for (const char* line : {"records: 54", "header-lines: 3", "encoding: UTF-8", "record-marker: lx",
                             "errors: 0", "warnings: 0", "sample.wdConfig",
                             "writing-system: Tamelu (qtm, main)", "writing-system: Spanish (es, gloss)"})
        EXPECT_TRUE(run.out.contains(QLatin1String(line))) << line << "\n" << run.out.toStdString();
}

TEST(CliTest, ListShowsNamesAndHomonymNumbers) {
    const auto sample = CopySampleLexicon();
    const TCliRun run = RunCli({"list", sample->Path("sample.db")});
    ASSERT_EQ(run.exitCode, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line for each of the 54 records: the name, a tab and the homonym number, which is 0 for
    // names that need none.
    ASSERT_EQ(lines.size(), 54);
    // Sorted by the Tamelu alphabet: homonyms by number, "ng" a letter after "n", "ö" after "o".
    const int ba2 = lines.indexOf(QStringLiteral("ba\t2"));
    // value() gives an empty string for an index outside the list, so a missing "ba" 2 fails the
    // comparison and does not crash the test.
    EXPECT_EQ(lines.value(ba2 - 1), QStringLiteral("ba\t1"));
    EXPECT_EQ(lines.value(ba2 + 1), QStringLiteral("ba\t3"));
    // By character codes "ngara" would come first, since g is below ö. With "ng" as a letter after
    // "n", all words in plain "n" come before it.
    EXPECT_LT(lines.indexOf(QStringLiteral("nöki\t0")), lines.indexOf(QStringLiteral("ngara\t1")));
    // The second letter decides, o before ö. If ö counted as a kind of o, the third letter would
    // put "tölo" first, l being before r.
    EXPECT_LT(lines.indexOf(QStringLiteral("torö\t0")), lines.indexOf(QStringLiteral("tölo\t1")));
}

TEST(CliTest, RecordMarkerOverride) {
    SKIP_WITHOUT_SHARED_DATA();
    const auto tseltal = CopySharedLexicon("tseltal");
    // The marker given on the command line decides where records start. Both markers tried here
    // must divide the file into the same number of records.
    const TCliRun run = RunCli({"info", "--record-marker", "lxid", tseltal->Path("db.sfm")});
    EXPECT_TRUE(run.out.contains(QStringLiteral("records: 8109"))) << run.out.toStdString();
    const TCliRun other = RunCli({"info", "--record-marker", "lx", tseltal->Path("db.sfm")});
    EXPECT_TRUE(other.out.contains(QStringLiteral("records: 8109"))) << other.out.toStdString();
}

TEST(CliTest, SaveOutReproducesTheFile) {
    const auto sample = CopySampleLexicon();
    const QString out = sample->Path(QStringLiteral("copy.db"));
    ASSERT_EQ(RunCli({"save", sample->Path("sample.db"), "--out", out}).exitCode, 0);
    // The saved file is the original byte for byte, with the three bytes of the UTF-8 byte order
    // mark put in front.
    EXPECT_EQ(ReadAllBytes(out), QByteArray("\xEF\xBB\xBF") + ReadAllBytes(SamplesPath("sample.db")));
}

TEST(CliTest, BadInputGivesOneLineNamingTheFileAndNoOutputFile) {
    QTemporaryDir dir;
    const QString binary = dir.filePath(QStringLiteral("picture.db"));
    // The length is given because the data contains zero bytes; without it the array would end at
    // the first one, after 8 of the 16 bytes.
    WriteAllBytes(binary, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const QString out = dir.filePath(QStringLiteral("out.db"));
    struct Case {
        QStringList arguments;
        QString file;
    } cases[] = {
        {{"info", dir.filePath("missing.db")}, "missing.db"},
        {{"list", binary}, "picture.db"},
        {{"save", binary, "--out", out}, "picture.db"},
        {{"info", dir.path()}, dir.path()},
    };
    // The four cases are a missing file, a binary file read by two commands, and a folder in place
    // of a file. Each must fail with one line on the error output and nothing on the normal
    // output.
    for (const Case& c : cases) {
        const TCliRun run = RunCli(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.file)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // The failed save must not leave an empty or partial file.
    EXPECT_FALSE(QFile::exists(out));
}

TEST(CliTest, EveryCommandHasHelp) {
    for (const char* command : {"info", "list", "save"}) {
        const TCliRun run = RunCli({command, "--help"});
        EXPECT_EQ(run.exitCode, 0) << command;
        EXPECT_TRUE(run.out.contains(QStringLiteral("Usage:"))) << command;
    }
    // An unknown command and no command at all both count as errors, unlike a request for help.
    EXPECT_NE(RunCli({"frobnicate"}).exitCode, 0);
    EXPECT_NE(RunCli({}).exitCode, 0);
}

TEST(CliTest, UnconfiguredLexiconShowsFirstTimeDefaultsAndWritesNothing) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("words.db"));
    WriteAllBytes(db, "\\lx b\r\n\\ge two\r\n\\lx a\r\n\\ge one\r\n");
    const TCliRun run = RunCli({"info", db});
    EXPECT_TRUE(run.out.contains(QStringLiteral("configuration: none: first-time defaults")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("writing-system: English (en, gloss)")))
        << run.out.toStdString();
    // Looking at a lexicon must leave no configuration or other file beside it, so the folder
    // still holds just the database.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"words.db"});
}

TEST(CliTest, InfoPrintsTheWarningsOfTheLoad) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("t.db"));
    // The header line names the type "MDF Tamelu", and the type file is then put in the same
    // folder for the load to find.
    WriteAllBytes(db, "\\_sh v3.0  400  MDF Tamelu\r\n\r\n\\lx ba\r\n\\ge father\r\n");
    QFile::copy(TestDataPath(QStringLiteral("fieldkeep/tamelu.typ")),
                dir.filePath(QStringLiteral("tamelu.typ")));
    const TCliRun run = RunCli({"info", db});
    // A warning is printed but does not make the command fail.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("warnings: 1"))) << run.out.toStdString();
    // A dot does not match a line break, so "1G" has to stand on the warning's own line, which
    // must begin with "warning: ".
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("\nwarning: .*1G"))))
        << run.out.toStdString();
}
