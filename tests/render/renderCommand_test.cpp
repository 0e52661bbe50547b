/*
 * Runs the `render` command through RunCli and checks its exit code, output and error text. The
 * tests select an entry by headword, by headword and homonym number ("ba:2") or by record number,
 * and send the page to standard output or to a file. Each test works on a lexicon in its own
 * temporary folder, either a copy of the sample or a small database written on the spot. Failed
 * lookups are expected to exit with 1 and wrong combinations of arguments with 2.
 */
#include "testCli.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

/// The sample lexicon copied to a temporary folder, so that its caches are written there.
QString CopySample(const QTemporaryDir& dir) {
    // The configuration goes along under the same base name as the database.
    for (const QString& name : {QStringLiteral("sample.db"), QStringLiteral("sample.wdConfig")})
        QFile::copy(SamplesPath(name), dir.filePath(name));
    // The path is good only as long as the caller's QTemporaryDir lives, because its destructor
    // removes the folder.
    return dir.filePath(QStringLiteral("sample.db"));
}
} // namespace

TEST(RenderCommandTest, PrintsThePageAndItsLinks) {
    QTemporaryDir dir;
    const QString db = CopySample(dir);
    const TCliRun result =
        RunCli({QStringLiteral("render"), db, QStringLiteral("ba:2"), QStringLiteral("--links")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.startsWith(QStringLiteral("<html>\n")));
    EXPECT_TRUE(result.out.contains(QStringLiteral("<span class=\"lex_HomonymIndex\">2</span>")));
    EXPECT_TRUE(result.out.contains(QStringLiteral("<span class=\"lex_GlossEnglish\">go</span>")));
    // "tiri" is the cross-reference of "ba" 2; the link list follows the page.
    EXPECT_TRUE(result.out.contains(QStringLiteral("</html>\n0\ttiri\n")));
}

TEST(RenderCommandTest, WritesTheSamePageToAFile) {
    QTemporaryDir dir;
    const QString db = CopySample(dir);
    const QString out = dir.filePath(QStringLiteral("page.html"));
    const TCliRun printed = RunCli({QStringLiteral("render"), db, QStringLiteral("ba mata")});
    const TCliRun written =
        RunCli({QStringLiteral("render"), db, QStringLiteral("ba mata"), QStringLiteral("--out"), out});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    // With --out the page goes to the file alone and nothing is printed.
    EXPECT_TRUE(written.out.isEmpty());
    // The file may have CRLF line ends, so they are reduced to LF before the comparison with the
    // printed page.
    EXPECT_EQ(QString::fromUtf8(ReadAllBytes(out)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              printed.out);
    // Also shows that the two equal texts are a real page and not both empty.
    EXPECT_TRUE(printed.out.contains(QStringLiteral("See main entry:")));
}

TEST(RenderCommandTest, UnknownHeadwordIsAnError) {
    QTemporaryDir dir;
    const QString db = CopySample(dir);
    // Two ways to miss: a name that does not occur, and a known name with a homonym number that
    // does not.
    for (const char* word : {"nosuchword", "ba:9"}) {
        const TCliRun result = RunCli({QStringLiteral("render"), db, QString::fromUtf8(word)});
        EXPECT_EQ(result.exitCode, 1) << word;
        EXPECT_TRUE(result.out.isEmpty()) << word;
        EXPECT_TRUE(result.err.contains(QStringLiteral("no entry"))) << word;
    }
}

// Two records of one name without homonym numbers: "--record N" renders the record on line N of "list".
TEST(RenderCommandTest, RecordNumberReachesEachRecordOfOneName) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("words.db"));
    ASSERT_TRUE(WriteAllBytes(db, "\\lx ta\r\n\\ge first\r\n\r\n\\lx ka\r\n\\ge other\r\n\r\n"
                                  "\\lx ta\r\n\\ge second\r\n"));
    // An unconfigured lexicon is listed in the order of the file.
    const QStringList listed = RunCli({QStringLiteral("list"), db}).out.split(u'\n', Qt::SkipEmptyParts);
    // The record numbers below are positions in this list, so the test stops here if the order
    // differs. Both "ta" lines read the same, which is why a name cannot tell these records apart.
    ASSERT_EQ(listed, (QStringList{"ta\t0", "ka\t0", "ta\t0"}));
    const auto render = [&](const QStringList& arguments) {
        return RunCli(QStringList{QStringLiteral("render"), db} + arguments);
    };
    const TCliRun first = render({QStringLiteral("--record"), QStringLiteral("1")});
    const TCliRun third = render({QStringLiteral("--record"), QStringLiteral("3")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    ASSERT_EQ(third.exitCode, 0) << third.err.toStdString();
    // The angle brackets tie the word to the whole text of an element, so a longer text that
    // contains it would not match.
    EXPECT_TRUE(first.out.contains(QStringLiteral(">first<"))) << first.out.toStdString();
    EXPECT_TRUE(third.out.contains(QStringLiteral(">second<"))) << third.out.toStdString();
    // "ka" occurs once, so its name and its number 2 must lead to the same page.
    EXPECT_EQ(render({QStringLiteral("--record"), QStringLiteral("2")}).out,
              render({QStringLiteral("ka")}).out);

    // Exit code 1 is for a value that names no record: 0 and 4 lie outside 1 to 3, and "two" is
    // not a number. Exit code 2 is for the arguments themselves: a headword together with
    // --record, or neither of them.
    const struct {
        QStringList Arguments;
        int ExitCode;
    } refused[] = {
        {{QStringLiteral("--record"), QStringLiteral("0")}, 1},
        {{QStringLiteral("--record"), QStringLiteral("4")}, 1},
        {{QStringLiteral("--record"), QStringLiteral("two")}, 1},
        {{QStringLiteral("ta"), QStringLiteral("--record"), QStringLiteral("2")}, 2},
        {{}, 2},
    };
    for (const auto& c : refused) {
        const TCliRun run = render(c.Arguments);
        EXPECT_EQ(run.exitCode, c.ExitCode) << c.Arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.Arguments.join(u' ').toStdString();
        // One line feed means a message of exactly one line.
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    }
    EXPECT_TRUE(render({QStringLiteral("--help")}).out.contains(QStringLiteral("--record <N>")));
}
