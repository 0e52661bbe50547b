/*
 * Runs the export command on copies in temporary folders and checks the exit code, the messages
 * and the bytes written. Exit code 0 leads on to reading the output file, 2 means the arguments
 * were refused, and 1 that the output could not be written. The Kova tests share one folder type,
 * while the RTF test copies the sample lexicon itself. In the RTF test the refused calls at the
 * end reuse the database and output path of runs that passed, so only the added option can be to
 * blame.
 */
#include "testCli.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
/// The Kova fixture database beside the sample configuration, in a folder of its own.
struct TExportFolder {
    TExportFolder() {
        QFile::copy(TestDataPath(QStringLiteral("export/kova.db")), Path(QStringLiteral("kova.db")));
        // The sample configuration is saved under the database's base name, so kova.wdConfig pairs
        // with kova.db. Dir is declared below but is already built here, because members are
        // initialised before the constructor body runs.
        QFile::copy(SamplesPath(QStringLiteral("sample.wdConfig")), Path(QStringLiteral("kova.wdConfig")));
    }
    QString Path(const QString& name) const { return QDir(Dir.path()).filePath(name); }
    // Deletes the folder and its contents when the struct goes out of scope, so a path from Path()
    // is of use only while the struct lives.
    QTemporaryDir Dir;
};

bool IsWellFormed(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    // atEnd() also turns true on a parse error, so broken XML ends the loop, and hasError() then
    // tells it from a document read to its end. Empty input counts as a premature end and fails
    // too.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}
} // namespace

TEST(ExportCommandTest, WritesTheSameWellFormedKovaFileEachTime) {
    TExportFolder folder;
    const QString db = folder.Path(QStringLiteral("kova.db"));
    const TCliRun first =
        RunCli({QStringLiteral("export"), db, QStringLiteral("--format"), QStringLiteral("kova"),
                QStringLiteral("--out"), folder.Path(QStringLiteral("one.kova"))});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("5 entries"))) << first.out.toStdString();
    const QByteArray bytes = ReadAllBytes(folder.Path(QStringLiteral("one.kova")));
    EXPECT_TRUE(IsWellFormed(bytes));
    // A second run of the program repeats every id and GUID, so the file is the same.
    const TCliRun second =
        RunCli({QStringLiteral("export"), db, QStringLiteral("--format"), QStringLiteral("kova"),
                QStringLiteral("--out"), folder.Path(QStringLiteral("two.kova"))});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    // The two runs write to different names, so equal bytes also show that the output's own name
    // does not get into the file.
    EXPECT_EQ(ReadAllBytes(folder.Path(QStringLiteral("two.kova"))), bytes);
}

TEST(ExportCommandTest, RefusesBadArgumentsAndReportsAFileItCannotWrite) {
    TExportFolder folder;
    const QString db = folder.Path(QStringLiteral("kova.db"));
    const QString out = folder.Path(QStringLiteral("out.kova"));
    EXPECT_EQ(RunCli({QStringLiteral("export"), db, QStringLiteral("--format"), QStringLiteral("pdf"),
                      QStringLiteral("--out"), out})
                  .exitCode,
              2);
    // The format is valid here, but --out is left off; the command has no default output and
    // refuses.
    EXPECT_EQ(
        RunCli({QStringLiteral("export"), db, QStringLiteral("--format"), QStringLiteral("kova")}).exitCode,
        2);
    // The folder "missing" does not exist, so the arguments pass and the failure comes only on
    // writing: exit code 1, not 2.
    const QString unwritable = folder.Path(QStringLiteral("missing/out.kova"));
    const TCliRun failed = RunCli({QStringLiteral("export"), db, QStringLiteral("--format"),
                                   QStringLiteral("kova"), QStringLiteral("--out"), unwritable});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("Could not write document"))) << failed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    // This path was named in the refused pdf call, which must not leave even an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(ExportCommandTest, WritesRtfDictionariesWithTheGivenChoices) {
    QTemporaryDir dir;
    for (const char* name : {"sample.db", "sample.wdConfig"})
        QFile::copy(SamplesPath(QString::fromLatin1(name)), dir.filePath(QString::fromLatin1(name)));
    const QString db = dir.filePath(QStringLiteral("sample.db"));
    // The test does not create "docs", so the export has to make that folder for the file to be
    // read back below.
    const QString out = dir.filePath(QStringLiteral("docs/index.rtf"));
    const TCliRun index =
        RunCli({QStringLiteral("export"), db, QStringLiteral("--format"), QStringLiteral("rtf"),
                QStringLiteral("--out"), out, QStringLiteral("--kind"), QStringLiteral("index"),
                QStringLiteral("--index-lang"), QStringLiteral("English"), QStringLiteral("--columns"),
                QStringLiteral("4"), QStringLiteral("--paper"), QStringLiteral("Letter")});
    ASSERT_EQ(index.exitCode, 0) << index.err.toStdString();
    EXPECT_TRUE(index.out.contains(QStringLiteral(" entries written to "))) << index.out.toStdString();
    const QByteArray bytes = ReadAllBytes(out);
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    // RTF measures paper in twips, 1440 to the inch, so 12242 by 15842 is about 8.5 by 11 inches,
    // which is Letter.
    EXPECT_TRUE(bytes.contains("\\paperw12242\\paperh15842"));
    // The space ends the control word, so a longer number such as \cols40 would not match.
    EXPECT_TRUE(bytes.contains("\\cols4 "));
    // A STYLEREF field repeats the nearest text in the named style, so the name here must match
    // the style given to the index entries.
    EXPECT_TRUE(bytes.contains("STYLEREF \"WD Index Entry\""));

    const QString alpha = dir.filePath(QStringLiteral("alpha.rtf"));
    const TCliRun glossOnly =
        RunCli({QStringLiteral("export"), db, QStringLiteral("--format"), QStringLiteral("rtf"),
                QStringLiteral("--out"), alpha, QStringLiteral("--fields"), QStringLiteral("Gloss")});
    ASSERT_EQ(glossOnly.exitCode, 0) << glossOnly.err.toStdString();
    EXPECT_TRUE(glossOnly.out.startsWith(QStringLiteral("54 entries"))) << glossOnly.out.toStdString();
    // Only glosses: no example or category styles are used in the body.
    const QByteArray body = ReadAllBytes(alpha);
    EXPECT_FALSE(body.mid(body.indexOf("\\useltbaln")).contains("Category:"));

    // The Gloss,Nothing case shows that one unknown name spoils the whole list, and the last case
    // needs --kind index so that the language is what gets refused.
    for (const QStringList& bad : {QStringList{QStringLiteral("--kind"), QStringLiteral("reverse")},
                                   QStringList{QStringLiteral("--columns"), QStringLiteral("11")},
                                   QStringList{QStringLiteral("--paper"), QStringLiteral("A3")},
                                   QStringList{QStringLiteral("--pictures"), QStringLiteral("some")},
                                   QStringList{QStringLiteral("--fields"), QStringLiteral("Gloss,Nothing")},
                                   QStringList{QStringLiteral("--kind"), QStringLiteral("index"),
                                               QStringLiteral("--index-lang"), QStringLiteral("Klingon")}}) {
        const TCliRun run = RunCli(QStringList{QStringLiteral("export"), db, QStringLiteral("--format"),
                                               QStringLiteral("rtf"), QStringLiteral("--out"), alpha} +
                                   bad);
        EXPECT_EQ(run.exitCode, 2) << bad.join(u' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}
