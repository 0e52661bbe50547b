/*
 * Drives the record editor inside the main window, mostly with real key events: edit mode and its
 * lock file, markers, undo, renaming, saving, inserting and deleting. What is typed goes from the
 * text widget into the record editor's line model, from there into the dictionary's record when
 * the user moves on, and into the file on saving. The tests look at whichever of these levels
 * matters, so a failure tells where an edit got lost. The base fixture supplies the window, the
 * copied sample, the collected messages and questions, and the answer to give.
 */
#include "app/appListLexiconModelU.h"
#include "app/appRecordEditorU.h"
#include "app/frmMainU.h"
#include "appDialogAnswer.h"
#include "appSampleWindow.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictDatabaseTypeU.h"
#include "render/dictPageNavigatorU.h"
#include "testCopies.h"
#include "widgets/wgtEditorGutterU.h"
#include "widgets/wgtRichEditU.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {
using C = TAppCommand;

// Makes one std::string of the lines, which gtest prints as readable text when a comparison fails.
std::string Joined(const QStringList& lines) {
    return lines.join(QLatin1String(" | ")).toStdString();
}

/// The sample in the window, with the editor at hand.
class MainEditorTest : public TSampleWindowTest {
protected:
    TMzRichEdit* Edit() { return FWindow->Editor(); }
    /// Edit mode on the record at `position`, the caret at the start of the editor.
    void EditRecord(int position) {
        // Call this outside edit mode. In edit mode Ctrl+E switches to the View tab instead, and
        // IsEditMode() would still be true with the editor hidden.
        ShowRecord(position);
        QTest::keyClick(FWindow.get(), Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(FWindow->IsEditMode());
        Edit()->setFocus();
        CaretTo(0, 0);
    }
    void CaretTo(int line, int col) {
        QTextCursor cursor = Edit()->textCursor();
        // The position is counted from the start of the document, so the line's start plus the
        // column has to lie within the text.
        cursor.setPosition(Edit()->LineStart(line) + col);
        Edit()->setTextCursor(cursor);
    }
    // Reads the record editor's model rather than the widget, so tests that type into the widget
    // also prove that the two stay in step.
    QStringList EditorLines() { return FWindow->RecordEditor()->Model().Lines().ToStrings(); }
    // Gives an empty array when the file cannot be opened.
    QByteArray DatabaseBytes() const {
        QFile file(DatabasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
} // namespace

TEST_F(MainEditorTest, CtrlEShowsTheGutterAndTakesTheLockLeavingReleasesIt) {
    EditRecord(0);
    EXPECT_TRUE(Edit()->isVisible());
    EXPECT_TRUE(Edit()->Gutter()->isVisible());
    EXPECT_TRUE(FWindow->EditTabs()->isVisible());
    EXPECT_EQ(Edit()->MarkerOfLine(0), QStringLiteral("lx"));
    // The lock shows in two places, the dictionary's state and a file on disk, and both must come
    // and go together.
    EXPECT_TRUE(FWindow->Dictionary().IsLocked());
    EXPECT_TRUE(QFileInfo::exists(FWindow->Dictionary().LockFileName()));

    // Ctrl+E goes to the View tab, still in edit mode; the Edit button leaves it.
    QTest::keyClick(FWindow.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(FWindow->IsEditMode());
    EXPECT_FALSE(Edit()->isVisible());
    FWindow->Action(C::acEditButton)->trigger();
    EXPECT_FALSE(FWindow->IsEditMode());
    EXPECT_FALSE(FWindow->Dictionary().IsLocked());
    EXPECT_FALSE(QFileInfo::exists(FWindow->Dictionary().LockFileName()));
    EXPECT_TRUE(QFileInfo(DatabasePath()).isWritable());
}

TEST_F(MainEditorTest, EnterAfterTheRecordMarkerLineGivesTheNextMarker) {
    EditRecord(0);
    // The sample names no database type: the marker that follows the record marker in its records.
    ASSERT_EQ(Edit()->MarkerOfLine(1), QStringLiteral("ps"));
    const int lineCount = Edit()->LineCount();
    // A block's length counts its paragraph separator, so the end of the text is one less: a block
    // "luma" has length 5 and its last caret column is 4.
    CaretTo(0, Edit()->document()->findBlockByNumber(0).length() - 1);
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(Edit()->MarkerOfLine(1), QString()) << "the line below has the marker already";
    // Takes back the line just added, so that the second half starts from the original lines.
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
    CaretTo(1, 0);
    QTest::keyClick(Edit(), Qt::Key_Backspace); // \ps becomes a continuation line
    CaretTo(0, Edit()->document()->findBlockByNumber(0).length() - 1);
    QTest::keyClick(Edit(), Qt::Key_Return);
    // One more than at the start, because the Backspace took only the marker and left the line
    // itself in place.
    EXPECT_EQ(Edit()->LineCount(), lineCount + 1);
    EXPECT_EQ(Edit()->MarkerOfLine(1), QStringLiteral("ps"));
    // The model must have received the marker too, not only the gutter.
    EXPECT_EQ(FWindow->RecordEditor()->Model().Lines()[1].FMarker, QStringLiteral("ps"));
}

TEST_F(MainEditorTest, BackspaceTwiceThenCtrlZTwiceRestoresTheLines) {
    EditRecord(0);
    const QStringList before = EditorLines();
    CaretTo(2, 0);
    // The first Backspace at the start of a line takes its marker, the second joins it to the line
    // above. That makes two undo steps but only one line fewer.
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(EditorLines().size(), before.size() - 1);
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Joined(EditorLines()), Joined(before));
}

TEST_F(MainEditorTest, CutTwoLinesAndPartOfAThirdThenUndo) {
    EditRecord(0);
    const QStringList before = EditorLines();
    CaretTo(0, Edit()->document()->findBlockByNumber(0).length() - 1);
    // From the end of the record marker line: the selection starts at the next line, which it takes
    // whole, and the next Shift+Down takes the second whole line.
    QTest::keyClick(Edit(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Edit(), Qt::Key_Down, Qt::ShiftModifier);
    // Home goes to the start of the third line and Right adds its first character, so the
    // selection is two whole lines and one character more.
    QTest::keyClick(Edit(), Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(Edit(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(Edit(), Qt::Key_X, Qt::ControlModifier);
    // Only the two whole lines disappear; the third stays without its first character, and the
    // record marker line is untouched.
    EXPECT_EQ(EditorLines().size(), before.size() - 2);
    EXPECT_EQ(EditorLines()[0], before[0]);
    // A single undo has to bring back the whole cut, both lines and the character.
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Joined(EditorLines()), Joined(before));
}

TEST_F(MainEditorTest, RenamingAHeadwordUpdatesTheListAndSaveChangesOnlyThatRecord) {
    const QByteArray original = DatabaseBytes();
    EditRecord(0);
    const QString oldName = Record(0)->RecordName();
    CaretTo(0, 0);
    QTest::keyClicks(Edit(), "zz");
    // Moving on commits: the record is renamed and sorted to its new place.
    ShowRecord(1);
    // Looked up by name, because the renamed record has been sorted elsewhere and position 0 may
    // now hold another one.
    TWdEntryRecord* renamed = nullptr;
    for (int i = 0; i < FWindow->Dictionary().Records().Count(); ++i)
        if (Record(i)->RecordName() == QStringLiteral("zz") + oldName)
            renamed = Record(i);
    ASSERT_NE(renamed, nullptr);
    auto* list = qobject_cast<TAppLexiconListModel*>(FWindow->LexiconList()->model());
    ASSERT_NE(list, nullptr);
    const int row = list->RowOfRecord(renamed);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(list->data(list->index(row)).toString().startsWith(QStringLiteral("zz")));
    EXPECT_TRUE(FWindow->Dictionary().NeedsSave());

    QTest::keyClick(FWindow.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join('\n').toStdString();
    EXPECT_FALSE(FWindow->Dictionary().NeedsSave());
    QByteArray saved = DatabaseBytes();
    // The writer marks a UTF-8 database as such; that is the file's, not the record's.
    if (saved.startsWith("\xEF\xBB\xBF") && !original.startsWith("\xEF\xBB\xBF"))
        saved.remove(0, 3);
    // Only the edited record differs: its new name, and its date stamp.
    const QList<QByteArray> before = original.split('\n');
    // Each side is checked for lines the other lacks, so a line that merely moved with its record
    // does not count as a change. A lost or doubled copy of a repeated line would not show up that
    // way either, which is what comparing the number of lines is for.
    const QList<QByteArray> after = saved.split('\n');
    QList<QByteArray> removed, added;
    for (const QByteArray& line : before)
        if (!after.contains(line))
            removed << line;
    for (const QByteArray& line : after)
        if (!before.contains(line))
            added << line;
    EXPECT_EQ(before.size(), after.size());
    ASSERT_FALSE(removed.isEmpty());
    EXPECT_TRUE(removed.first().startsWith("\\lx " + oldName.toUtf8())) << removed.first().toStdString();
    EXPECT_TRUE(added.first().startsWith("\\lx zz" + oldName.toUtf8())) << added.first().toStdString();
    EXPECT_LE(removed.size(), 2) << "the name line and at most the date line";
}

TEST_F(MainEditorTest, ASaveThatFailsKeepsTheEdits) {
    EditRecord(0);
    // The "q" is not committed by moving to another record, so the save has to deal with an edit
    // that is still in the editor.
    QTest::keyClicks(Edit(), "q");
    // The database's folder goes away under the window.
    QDir folder(FCopy->Folder());
    const QString moved = folder.absolutePath() + QStringLiteral("-gone");
    ASSERT_TRUE(QDir().rename(folder.absolutePath(), moved));
    QTest::keyClick(FWindow.get(), Qt::Key_S, Qt::ControlModifier);
    // The folder goes back before the checks, so the copy is in its place again whatever they
    // find.
    QDir().rename(moved, folder.absolutePath());
    EXPECT_FALSE(FMessages.isEmpty());
    EXPECT_TRUE(FWindow->Dictionary().NeedsSave());
    // The edit may have reached the record before the write failed or may still be in the editor's
    // lines; either way it is kept.
    EXPECT_TRUE(Record(0)->RecordName().startsWith(QLatin1Char('q')) ||
                FWindow->RecordEditor()->Model().Lines()[0].FText.startsWith(QLatin1Char('q')));
    // Save must stay available so that the user can try again.
    EXPECT_TRUE(FWindow->CommandStates()[C::acSave].Enabled);
}

TEST_F(MainEditorTest, TheLockOfAnotherProgramIsRefusedNamingIt) {
    QFile lock(FWindow->Dictionary().LockFileName());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Stands in for a lock that another program holds. The second line is the name that the
    // refusal has to show.
    lock.write("LOCKED\r\nFIELDSTATION-7\r\n4242\r\n");
    // Closing writes the buffered text out, so the window finds the complete lock file.
    lock.close();
    ShowRecord(0);
    QTest::keyClick(FWindow.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(FWindow->IsEditMode());
    // The button must not stay pressed when edit mode was refused.
    EXPECT_FALSE(FWindow->Action(C::acEditButton)->isChecked());
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].contains(QStringLiteral("FIELDSTATION-7"))) << FMessages[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(FWindow->Dictionary().LockFileName())) << "another program's lock stays";
}

TEST_F(MainEditorTest, DeleteRecordAsksAndShowsTheNextOne) {
    EditRecord(1);
    const int count = FWindow->Dictionary().Records().Count();
    // Taken before the deletion, because the positions shift: the record at 2 moves to 1 once
    // record 1 is gone.
    TWdEntryRecord* following = Record(2);
    FAnswer = QMessageBox::No;
    FWindow->Action(C::acDeleteRecord)->trigger();
    EXPECT_EQ(FWindow->Dictionary().Records().Count(), count);
    FAnswer = QMessageBox::Yes;
    FWindow->Action(C::acDeleteRecord)->trigger();
    // One question for each attempt, including the one answered with No.
    EXPECT_EQ(FQuestions.size(), 2);
    EXPECT_EQ(FWindow->Dictionary().Records().Count(), count - 1);
    EXPECT_EQ(FWindow->Navigator().Page().Record, following);
    // The marker is drawn in the gutter and is not part of the text, so the first line is the bare
    // record name.
    EXPECT_EQ(Edit()->toPlainText().section('\n', 0, 0), following->RecordName());
}

TEST_F(MainEditorTest, InsertRecordStartsFromTheTemplate) {
    EditRecord(0);
    const int count = FWindow->Dictionary().Records().Count();
    FWindow->Action(C::acInsertRecord)->trigger();
    EXPECT_EQ(FWindow->Dictionary().Records().Count(), count + 1);
    // The new record counts as modified although nothing has been typed into it.
    EXPECT_TRUE(FWindow->RecordEditor()->IsModified());
    EXPECT_EQ(Edit()->MarkerOfLine(0), QStringLiteral("lx"));
}

TEST_F(MainEditorTest, DoubleClickInTheLexiconListEditsThatRecord) {
    QListView* list = FWindow->LexiconList();
    auto* model = qobject_cast<TAppLexiconListModel*>(list->model());
    ASSERT_NE(model, nullptr);
    const int row = model->RowOfRecord(Record(2));
    const QRect cell = list->visualRect(model->index(row));
    // A real double click arrives as a click followed by the double click event, so both are sent.
    // visualRect() gives viewport coordinates, hence the viewport is the target.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(FWindow->IsEditMode());
    EXPECT_EQ(FWindow->Navigator().Page().Record, Record(2));
    EXPECT_EQ(Edit()->toPlainText().section('\n', 0, 0), Record(2)->RecordName());
    EXPECT_TRUE(FWindow->StatusPanel(1)->text().startsWith(QStringLiteral("\\lx")));
}

TEST_F(MainEditorTest, InsertFieldAsksForTheMarkerAndCancelLeavesTheLines) {
    EditRecord(0);
    CaretTo(1, 0);
    const QStringList before = EditorLines();
    // Arranged before the key press, because keyClick does not return until the dialog it opens
    // has been answered.
    WhenDialogShows([](QDialog& dialog) { PressButton(dialog, QDialogButtonBox::Cancel); });
    QTest::keyClick(Edit(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Joined(EditorLines()), Joined(before));
    EXPECT_FALSE(FWindow->RecordEditor()->IsModified());

    WhenDialogShows([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>()->setText(QStringLiteral("nt"));
        PressButton(dialog, QDialogButtonBox::Ok);
    });
    QTest::keyClick(Edit(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(EditorLines().size(), before.size() + 1);
    EXPECT_EQ(Edit()->MarkerOfLine(2), QStringLiteral("nt"));
}

TEST_F(MainEditorTest, DeleteInTheLexiconListDeletesTheRecordOnlyWhileEditing) {
    ShowRecord(1);
    const int count = FWindow->Dictionary().Records().Count();
    FWindow->LexiconList()->setFocus();
    // Outside edit mode the key must neither delete nor ask.
    QTest::keyClick(FWindow->LexiconList(), Qt::Key_Delete);
    EXPECT_EQ(FWindow->Dictionary().Records().Count(), count);
    EXPECT_TRUE(FQuestions.isEmpty());

    EditRecord(1);
    FWindow->LexiconList()->setFocus();
    QTest::keyClick(FWindow->LexiconList(), Qt::Key_Delete);
    EXPECT_EQ(FQuestions.size(), 1);
    EXPECT_EQ(FWindow->Dictionary().Records().Count(), count - 1);
}
