/*
 * Runs the command-line program on whole lexicons and checks entries, senses, gloss indexes and
 * caches. The tests on real data first run init on a copy and then compare the program's counts
 * with markers counted directly in the file. The cache test runs the same commands again and again
 * while moving file times, and tells from the named steps whether the caches were rebuilt. Its
 * order matters, because each run may leave caches that the next one uses.
 */
#include "testCli.h"
#include "testCopies.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The whole line has to match, so asking for "entries" does not pick up "subentries: 12". A key
// that is missing gives -1, which no real count can be.
int InfoNumber(const QString& info, const QString& key) {
    const QRegularExpression line(QStringLiteral("^%1: (\\d+)$").arg(key),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

int CountFieldLines(const QByteArray& bytes, const char* marker) {
    // A marker counts only at a line start and followed by a space, so "se" does not match a
    // longer marker. The first line has no line break before it and is counted separately.
    return int(bytes.count(QByteArray("\n\\") + marker + ' ')) +
           int(bytes.startsWith(QByteArray("\\") + marker + ' '));
}

void SetModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    // ReadWrite keeps the content, while opening for writing only would empty the file. Just the
    // time is meant to change.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}
} // namespace

// Every real lexicon, configured as a first-time user would, loads without a fatal error, and the entry and
// sense counts agree with the markers in the data: one entry per record plus one per sub-entry field, and
// senses between one per entry and one per entry, sense number and part of speech.
TEST(CliEntriesTest, SharedLexiconsPassCheckAfterInit) {
    SKIP_WITHOUT_SHARED_DATA();
    const char* files[] = {"hdi/db.sfm", "teop/db.sfm",   "chintang/db.sfm", "kalamang/db.sfm",
                           "nen/db.sfm", "sanzhi/db.sfm", "tseltal/db.sfm"};
    for (const char* name : files) {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("db.sfm"));
        ASSERT_TRUE(QFile::copy(SharedDataPath(QString::fromLatin1(name)), db));
        ASSERT_EQ(RunCli({"init", db}).exitCode, 0) << name;
        const TCliRun check = RunCli({"check", db});
        // Exit codes 0 and 1 both pass here; 2 and above fail.
        EXPECT_LT(check.exitCode, 2) << name << check.out.toStdString() << check.err.toStdString();
        const TCliRun info = RunCli({"info", db});
        ASSERT_EQ(info.exitCode, 0) << name;
        const QByteArray bytes = ReadAllBytes(db).replace("\r\n", "\n");
        const int records = InfoNumber(info.out, QStringLiteral("records"));
        const int entries = InfoNumber(info.out, QStringLiteral("entries"));
        const int senses = InfoNumber(info.out, QStringLiteral("senses"));
        EXPECT_GT(records, 1000) << name;
        // With 1000 records and 50 "se" fields there must be 1050 entries, 50 of them sub-entries.
        EXPECT_EQ(entries, records + CountFieldLines(bytes, "se")) << name;
        // An entry without "sn" or "ps" still has one sense, which gives the lower bound. At most
        // one more comes from each such field: 1050 entries with 200 "sn" and 300 "ps" allow up to
        // 1550.
        EXPECT_GE(senses, entries) << name;
        EXPECT_LE(senses, entries + CountFieldLines(bytes, "sn") + CountFieldLines(bytes, "ps")) << name;
        EXPECT_EQ(InfoNumber(info.out, QStringLiteral("subentries")), entries - records) << name;
    }
}

TEST(CliEntriesTest, GlossIndexesOfRealLexiconsLeadToHeadwords) {
    SKIP_WITHOUT_SHARED_DATA();
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("db.sfm"));
    ASSERT_TRUE(QFile::copy(SharedDataPath(QStringLiteral("hdi/db.sfm")), db));
    ASSERT_EQ(RunCli({"init", db}).exitCode, 0);
    const TCliRun index = RunCli({"index", db, "en"});
    ASSERT_EQ(index.exitCode, 0) << index.err.toStdString();
    const QStringList lines = index.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_GT(lines.size(), 1000);
    for (const QString& line : lines) {
        const QStringList parts = line.split(u'\t');
        // Each index line holds exactly one tab between two parts, and neither part may be empty.
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        EXPECT_FALSE(parts[0].isEmpty() || parts[1].isEmpty()) << line.toStdString();
    }
    // A language code the lexicon does not have is an error, not an empty index.
    EXPECT_EQ(RunCli({"index", db, "xx"}).exitCode, 1);
}

// A second load of an unchanged lexicon comes from its caches and shows the same lexicon; touching the
// database or its configuration rebuilds them.
TEST(CliEntriesTest, UnchangedLexiconReopensFromItsCaches) {
    QTemporaryDir dir;
    // Only the database and its configuration are copied, so the first run finds no caches.
    for (const QString& name : {QStringLiteral("sample.db"), QStringLiteral("sample.wdConfig")})
        ASSERT_TRUE(QFile::copy(SamplesPath(name), dir.filePath(name)));
    const QString db = dir.filePath(QStringLiteral("sample.db"));
    const QString config = dir.filePath(QStringLiteral("sample.wdConfig"));
    // An hour back makes both sources clearly older than the caches about to be written.
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    SetModified(db, past);
    SetModified(config, past);
    const auto outputs = [&] {
        // The order matters to the check on first[1] below, which is the plain text dump.
        return QStringList{RunCli({"list", db}).out, RunCli({"dump", db}).out,
                           RunCli({"dump", "--json", db}).out, RunCli({"index", db, "en"}).out,
                           RunCli({"index", db, "es"}).out};
    };
    const auto steps = [&] { return RunCli({"info", "--timings", db}).out; };

    // Must come before outputs(), whose commands could build the caches first and hide the sorting
    // step.
    const QString cold = steps();
    EXPECT_TRUE(cold.contains(QStringLiteral("Sorting records..."))) << cold.toStdString();
    EXPECT_TRUE(cold.contains(QStringLiteral("Building English index...")));
    const QStringList first = outputs();
    const QString warm = steps();
    EXPECT_FALSE(warm.contains(QStringLiteral("Sorting records..."))) << warm.toStdString();
    EXPECT_TRUE(warm.contains(QStringLiteral("Reading indexes...")));
    // The first outputs may come from a fresh build and these from the caches, and both must be
    // the same to the last character.
    EXPECT_EQ(outputs(), first);
    EXPECT_TRUE(first[1].contains(QStringLiteral("subentry")) ||
                first[1].contains(QStringLiteral("    entry ")));

    for (const QString& touched : {db, config}) {
        // A minute ahead makes the touched file newer than the caches, whatever the resolution of
        // file times. The content is unchanged, so the rebuilt output must equal the first.
        SetModified(touched, QDateTime::currentDateTime().addSecs(60));
        EXPECT_TRUE(steps().contains(QStringLiteral("Sorting records..."))) << touched.toStdString();
        EXPECT_EQ(outputs(), first);
        // Both times go back before the next turn, so that only one file at a time is the reason
        // for a rebuild.
        SetModified(db, past);
        SetModified(config, past);
        EXPECT_FALSE(steps().contains(QStringLiteral("Sorting records..."))) << "the rebuilt caches are used";
    }
}
