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
    for (const QString& name : {QStringLiteral("sample.db"), QStringLiteral("sample.wdConfig")})
        QFile::copy(SamplesPath(name), dir.filePath(name));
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
    EXPECT_TRUE(written.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(ReadAllBytes(out)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              printed.out);
    EXPECT_TRUE(printed.out.contains(QStringLiteral("See main entry:")));
}

TEST(RenderCommandTest, UnknownHeadwordIsAnError) {
    QTemporaryDir dir;
    const QString db = CopySample(dir);
    for (const char* word : {"nosuchword", "ba:9"}) {
        const TCliRun result = RunCli({QStringLiteral("render"), db, QString::fromUtf8(word)});
        EXPECT_EQ(result.exitCode, 1) << word;
        EXPECT_TRUE(result.out.isEmpty()) << word;
        EXPECT_TRUE(result.err.contains(QStringLiteral("no entry"))) << word;
    }
}
