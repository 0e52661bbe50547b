/*
 * Checks that the init command writes a configuration beside a database with which the lexicon
 * then loads, and that it does not overwrite one unasked. RunInit calls the command inside the
 * test process and captures its output, while RunInfo and RunCli exercise the result through the
 * command line. The tests work on a TDatabaseCopy, whose two paths name the database and the
 * configuration expected next to it. They depend on the shared databases and begin with a skip
 * check for them.
 */
#include "cli/cliInitU.h"
#include "testCli.h"
#include "testCopies.h"
#include "testSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
/// A copy of a shared database, so nothing is ever written beside the original.
class TDatabaseCopy {
public:
    explicit TDatabaseCopy(const QString& name) : FCopy(CopySharedLexicon(name)) {}
    QString Path() const { return FCopy->Path(QStringLiteral("db.sfm")); }
    QString ConfigPath() const { return FCopy->Path(QStringLiteral("db.wdConfig")); }

private:
    std::unique_ptr<TLexiconCopy> FCopy;
};

struct TRun {
    int ExitCode = -1;
    QString Out;
};

// Takes only the options; the program name is put in front of them. Standard output is kept
// because it carries the path of the written configuration.
TRun RunInit(const QStringList& options) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = RunInitCommand(QStringList{QStringLiteral("glossmere-cli init")} + options);
    TRun run{code, QString::fromStdString(testing::internal::GetCapturedStdout())};
    // Ends the capture begun above and drops the text. Without this call the next CaptureStderr()
    // would abort, as only one capture may be open.
    testing::internal::GetCapturedStderr();
    return run;
}

// Starts a separate process, so the configuration is read afresh from disk. On failure the result
// is "failed: " and the error text, which then shows up in the messages of the checks that do not
// match.
QString RunInfo(const QString& database) {
    QProcess process;
    process.start(QStringLiteral(GLOSSMERE_CLI), {QStringLiteral("info"), database});
    process.waitForFinished(120000);
    return process.exitCode() == 0
               ? QString::fromUtf8(process.readAllStandardOutput())
               : QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
}
} // namespace

TEST(InitCommandTest, ConfiguresEverySharedDatabaseSoThatItLoads) {
    SKIP_WITHOUT_SHARED_DATA();
    const struct {
        const char* Name;
        const char* RecordMarker;
        int Records;
        QStringList Glosses;
    } cases[] = {
        {"hdi", nullptr, 1682, {"English"}},     {"teop", nullptr, 6488, {"English"}},
        {"chintang", "lex", 10825, {"English"}}, {"kalamang", nullptr, 3832, {"English", "Malayalam"}},
        {"nen", nullptr, 5162, {"English"}},     {"sanzhi", nullptr, 5533, {"English", "Russian"}},
        {"tseltal", "lxid", 8109, {"English"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDatabaseCopy copy(QLatin1String(c.Name));
        QStringList options{copy.Path()};
        // Where no marker is given, init has to find the record marker by itself.
        if (c.RecordMarker)
            options << QStringLiteral("--record-marker") << QLatin1String(c.RecordMarker);
        const TRun init = RunInit(options);
        ASSERT_EQ(init.ExitCode, 0);
        // The path must be the whole output, so that a script can take it as it is.
        EXPECT_EQ(init.Out.trimmed(), QDir::toNativeSeparators(copy.ConfigPath()));
        ASSERT_TRUE(QFileInfo::exists(copy.ConfigPath()));

        const QString info = RunInfo(copy.Path());
        // Shows that the load used the file init has just written and not some other
        // configuration.
        EXPECT_TRUE(
            info.contains(QStringLiteral("configuration: ") + QDir::toNativeSeparators(copy.ConfigPath())))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("errors: 0\n"))) << info.toStdString();
        // The line end closes the number: without it, 1682 would also match 16820. The gloss names
        // below have none, since more text may follow the name on its line.
        EXPECT_TRUE(info.contains(QStringLiteral("records: %1\n").arg(c.Records))) << info.toStdString();
        for (const QString& gloss : c.Glosses)
            EXPECT_TRUE(info.contains(QStringLiteral("writing-system: ") + gloss)) << info.toStdString();
    }
}

TEST(InitCommandTest, KeepsAnExistingConfigurationUnlessForced) {
    SKIP_WITHOUT_SHARED_DATA();
    TDatabaseCopy copy(QStringLiteral("hdi"));
    ASSERT_EQ(RunInit({copy.Path()}).ExitCode, 0);
    // Not a real configuration, only bytes that show whether the file was touched.
    WriteAllBytes(copy.ConfigPath(), "mine");
    const TRun refused = RunInit({copy.Path()});
    EXPECT_NE(refused.ExitCode, 0);
    EXPECT_TRUE(refused.Out.isEmpty());
    EXPECT_EQ(ReadAllBytes(copy.ConfigPath()), QByteArray("mine"));

    ASSERT_EQ(RunInit({copy.Path(), QStringLiteral("--force")}).ExitCode, 0);
    EXPECT_NE(ReadAllBytes(copy.ConfigPath()), QByteArray("mine"));
    // Stepping out of the database's own path with ".." names missing.sfm beside it, a database
    // that does not exist, and init must report failure.
    EXPECT_NE(RunInit({QDir(copy.Path()).filePath(QStringLiteral("../missing.sfm"))}).ExitCode, 0);
}

// A lexicon looks the same once configured as it did unconfigured: the bracket styles written are those
// an unconfigured load shows, so Teop's example references keep their square brackets.
TEST(InitCommandTest, ConfiguredLexiconLooksAsItDidUnconfigured) {
    SKIP_WITHOUT_SHARED_DATA();
    TDatabaseCopy copy(QStringLiteral("teop"));
    // Called once before init and once after, so both pages come from the same command and differ
    // only by the configuration.
    const auto page = [&] {
        return RunCli({QStringLiteral("render"), copy.Path(), QStringLiteral("tokeree")});
    };
    const TCliRun unconfigured = page();
    ASSERT_EQ(unconfigured.exitCode, 0) << unconfigured.err.toStdString();
    // Makes sure the brackets are there to begin with; otherwise the comparison at the end could
    // pass on two pages that both lack them.
    EXPECT_TRUE(unconfigured.out.contains(QStringLiteral(">[Jub 02W 012]<")))
        << unconfigured.out.toStdString();

    ASSERT_EQ(RunInit({copy.Path()}).ExitCode, 0);
    const QByteArray config = ReadAllBytes(copy.ConfigPath());
    EXPECT_TRUE(config.contains("<fieldFormat area=\"phonetic\" style=\"3\""));
    EXPECT_TRUE(config.contains("<fieldFormat area=\"reference\" style=\"3\""));
    EXPECT_EQ(page().out, unconfigured.out);
}
