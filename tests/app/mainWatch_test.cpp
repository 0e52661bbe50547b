/*
 * Checks how the window reacts when another process changes the database file of the lexicon it
 * has open. Each test appends a record through a shell, then runs the event loop until the window
 * has read the file again or asked a question. With no edits the new record just appears; with
 * edits, FAnswer decides the outcome, so it must be set before the append or the save that leads
 * to the question. FQuestions holds what was asked.
 */
#include "app/appRecordEditorU.h"
#include "app/frmMainU.h"
#include "appSampleWindow.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictPageNavigatorU.h"
#include "testCopies.h"
#include "widgets/wgtRichEditU.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using C = TAppCommand;

/// The sample in the window, an entry shown, and another program that writes to the copy's database.
class MainWatchTest : public TSampleWindowTest {
protected:
    // A failed ASSERT in the base SetUp leaves only that function, so the failure is tested here
    // before any record is touched.
    void SetUp() override {
        TSampleWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        FAnswer = QMessageBox::Cancel;
        // The name is kept and not the record, since the tests compare it after the database may
        // have been read again.
        FShownName = Record(2)->RecordName();
        ShowRecord(2);
    }

    /// Appends a record to the database from a process of its own.
    void AppendRecordElsewhere(const QString& headword) {
        // The backslashes are read twice, by C++ and by printf: "\\\\lx" here is \\lx in the shell
        // command and \lx in the file, and "\\r\\n" ends as a real line break. The text is
        // printf's format inside single quotes, so a headword must not contain a percent sign, a
        // backslash or a single quote.
        const QString text =
            QStringLiteral("\\r\\n\\\\lx %1\\r\\n\\\\ps n\\r\\n\\\\ge appended\\r\\n").arg(headword);
        // The argument after the command becomes $0 in the shell, and its quotes keep a path with
        // spaces in one piece.
        const int exit =
            QProcess::execute(QStringLiteral("/bin/sh"),
                              {QStringLiteral("-c"), QStringLiteral("printf '%1' >> \"$0\"").arg(text),
                               FCopy->Path(QStringLiteral("sample.db"))});
        ASSERT_EQ(exit, 0);
    }

    // Looks in the records in memory, so it turns true only once the window has read the changed
    // file.
    bool HasRecord(const QString& headword) {
        const TWdEntryRecords& records = FWindow->Dictionary().Records();
        for (int i = 0; i < records.Count(); ++i)
            if (records[i]->RecordName() == headword)
                return true;
        return false;
    }

    /// Lets the window's events run until `done` holds, for at most a generous while.
    bool WaitFor(const std::function<bool()>& done) {
        // Twenty seconds, tried about every 50 ms. The wait runs the event loop, without which the
        // window could not notice the change.
        QDeadlineTimer deadline(20000);
        while (!done() && !deadline.hasExpired())
            QTest::qWait(50);
        return done();
    }

    QString FShownName;
};
} // namespace

TEST_F(MainWatchTest, ARecordAppendedByAnotherProgramAppearsAndTheEntryStays) {
    AppendRecordElsewhere(QStringLiteral("zzappended"));
    EXPECT_TRUE(WaitFor([this] { return HasRecord(QStringLiteral("zzappended")); }));
    ASSERT_NE(FWindow->Navigator().Page().Record, nullptr);
    EXPECT_EQ(FWindow->Navigator().Page().Record->RecordName(), FShownName);
    EXPECT_TRUE(FQuestions.isEmpty()) << "nothing was being edited";
}

TEST_F(MainWatchTest, UnsavedEditsAreNotDroppedNorWrittenOverWithoutConsent) {
    QTest::keyClick(FWindow.get(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(FWindow->IsEditMode());
    FWindow->Editor()->setFocus();
    QTest::keyClicks(FWindow->Editor(), "x");
    ASSERT_TRUE(FWindow->RecordEditor()->IsModified());
    FAnswer = QMessageBox::Cancel; // go on editing
    AppendRecordElsewhere(QStringLiteral("zzappended"));
    ASSERT_TRUE(WaitFor([this] { return !FQuestions.isEmpty(); }));
    // The edit may still be in the editor or already be in the dictionary; either way it is not
    // lost.
    EXPECT_TRUE(FWindow->RecordEditor()->IsModified() || FWindow->Dictionary().NeedsSave());
    EXPECT_FALSE(HasRecord(QStringLiteral("zzappended")));

    // Saving asks first; No leaves the other program's database as it wrote it.
    FAnswer = QMessageBox::No;
    FWindow->Action(C::acSave)->trigger();
    // One question came from the change on disk and the second from the save.
    ASSERT_EQ(FQuestions.size(), 2);
    QFile database(FCopy->Path(QStringLiteral("sample.db")));
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_TRUE(database.readAll().contains("\\lx zzappended"));
    EXPECT_TRUE(FWindow->RecordEditor()->IsModified() || FWindow->Dictionary().NeedsSave())
        << "the edit is kept";
}

TEST_F(MainWatchTest, KeepingTheEditsWritesThemToACopyThenReads) {
    QTest::keyClick(FWindow.get(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(FWindow->IsEditMode());
    FWindow->Editor()->setFocus();
    QTest::keyClicks(FWindow->Editor(), "kept");
    FAnswer = QMessageBox::No; // keep ours in a copy
    AppendRecordElsewhere(QStringLiteral("zzappended"));
    ASSERT_TRUE(WaitFor([this] { return HasRecord(QStringLiteral("zzappended")); }));
    // The wildcard covers the part of the name that follows "my changes".
    const QStringList copies =
        QDir(FCopy->Folder()).entryList({QStringLiteral("sample - my changes *.db")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    QFile copy(QDir(FCopy->Folder()).filePath(copies.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray ours = copy.readAll();
    // The keys went in before the headword, so the copy has "kept" directly followed by the old
    // name.
    EXPECT_TRUE(ours.contains("\\lx kept" + FShownName.toUtf8())) << "the edit is in the copy";
    EXPECT_FALSE(ours.contains("zzappended"));
    // The page shows the name without "kept" again, so it comes from the database and not from the
    // edited text.
    EXPECT_EQ(FWindow->Navigator().Page().Record->RecordName(), FShownName);
    EXPECT_TRUE(FWindow->IsEditMode());
}
