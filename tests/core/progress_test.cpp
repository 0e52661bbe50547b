/*
 * Drives the progress object in two settings: its captions going to a daily log file, and a load
 * thread that works with it. The log's folder and on/off switch are static state of TMzLog, so the
 * first test turns logging off again before it reads the file. The second test makes a load fail
 * on purpose and looks at what thread and dictionary report.
 */
#include "base/classLogU.h"
#include "base/dictProgressU.h"
#include "document/dictDictionaryThreadsU.h"
#include "document/dictDictionaryU.h"
#include "testSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProgressTest, CaptionsGoToTheDiagnosticLogWhenItIsOn) {
    QTemporaryDir dir;
    TMzLog::SetFolder(dir.path());
    TWdProgress progress;
    progress.SetCaption(QStringLiteral("Not logged"));
    TMzLog::SetEnabled(true);
    progress.SetCaption(QStringLiteral("Reading records..."));
    // 140 lies past the top of the range; the snapshot below must give it as 100.
    progress.SetPosition(140);
    TMzLog::SetEnabled(false);
    const QByteArray log = ReadAllBytes(TMzLog::FileNameForToday());
    EXPECT_TRUE(log.startsWith("\xEF\xBB\xBF"));
    // Drops the three bytes of the byte order mark, which the anchored expression would not
    // accept.
    const QString text = QString::fromUtf8(log.mid(3));
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d  Progress: Reading records...\r\n$"))
            .match(text)
            .hasMatch())
        << text.toStdString();
    const TWdProgress::TSnapshot snapshot = progress.Snapshot();
    EXPECT_EQ(snapshot.Caption, QStringLiteral("Reading records..."));
    EXPECT_EQ(snapshot.Position, 100);
}

TEST(ProgressTest, LoadThreadReportsFinishedAndTheFailure) {
    TWdDictionary dict;
    dict.SetDatabaseFileName(QStringLiteral("/nonexistent/folder/lexicon.db"));
    TWdProgress progress;
    TWdLoadDictionaryThread thread;
    thread.Dictionary = &dict;
    thread.Progress = &progress;
    EXPECT_FALSE(thread.Finished());
    thread.Start();
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
    // Finished tells that the thread has ended, Result whether the load succeeded, so a failed
    // load gives true and false.
    EXPECT_FALSE(thread.Result());
    EXPECT_TRUE(dict.Errors().HasFatalError());
    EXPECT_TRUE(dict.Errors().Text().contains(QStringLiteral("lexicon.db")));
}
