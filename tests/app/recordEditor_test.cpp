/*
 * Sends real key presses and mouse clicks to a TMzRichEdit and checks how TAppRecordEditor turns
 * them into changes of its line model. The control shows only the text of a line, while the marker
 * is kept beside it, so the tests compare both through Shown. Edits go through the model and from
 * there to the control, and text changed by another way is replaced from the model. Each test
 * starts from the same four-line record with a fresh control.
 */
#include "app/appRecordEditorU.h"
#include "widgets/wgtEditorGutterU.h"
#include "widgets/wgtRichEditU.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

const QStringList Record = {"\\lx kuma", "\\ps n", "\\ge house", "\\de a house of wood"};

/// The control and its model, shown, with the record loaded and the caret at the start.
struct TEditorFixture {
    // Only "ps" has a following marker here, so Enter on another line has none to offer. The rule
    // is set before the record is loaded and before a key is sent.
    TEditorFixture() : Editor(&Edit) {
        Editor.Model().SetNextMarkerRule(
            [](const QString& m) { return m == QLatin1String("ps") ? QStringLiteral("ge") : QString(); });
        Edit.resize(500, 300);
        Edit.show();
        Edit.setFocus();
        Editor.Load(Record);
    }
    /// What the control shows, each block with the marker it carries.
    QString Shown() const {
        QStringList lines;
        for (QTextBlock block = Edit.document()->begin(); block.isValid(); block = block.next()) {
            // A line without a marker is written as bare text, which lets the expected strings
            // tell a lost marker from an empty one.
            const QString marker = Edit.MarkerOfLine(block.blockNumber());
            lines << (marker.isEmpty() ? block.text()
                                       : QStringLiteral("\\") + marker + QLatin1Char(' ') + block.text());
        }
        return lines.join(QLatin1String(" | "));
    }
    // The column counts from the start of the text, without the marker: (1, 1) is the end of "n"
    // in "\ps n".
    void CaretTo(int line, int col) {
        QTextCursor cursor = Edit.textCursor();
        cursor.setPosition(Edit.LineStart(line) + col);
        Edit.setTextCursor(cursor);
    }
    // Declared before Editor, which takes its address: members are built in this order and
    // destroyed in reverse, so the control outlives the editor.
    TMzRichEdit Edit;
    TAppRecordEditor Editor;
};

std::string Joined(const QStringList& lines) {
    return lines.join(QLatin1String(" | ")).toStdString();
}

} // namespace

TEST(RecordEditor, KeysEditTheModelAndTheControlShowsIt) {
    TEditorFixture f;
    EXPECT_EQ(f.Shown().toStdString(), Joined(Record));
    f.CaretTo(1, 1);
    QTest::keyClick(&f.Edit, Qt::Key_Return);
    QTest::keyClicks(&f.Edit, "tree");
    EXPECT_EQ(f.Shown().toStdString(), "\\lx kuma | \\ps n | tree | \\ge house | \\de a house of wood")
        << "the next marker is not given again when the line below has it";
    EXPECT_EQ(Joined(f.Editor.Model().Lines().ToStrings()), f.Shown().toStdString());
    // Enter at the end of a line whose next field is not below gives that marker.
    f.CaretTo(1, 1);
    // Backspace removes the "n" and leaves the ps line empty, with the caret at its end. The line
    // below is now the unmarked "tree", so Enter does supply "ge".
    QTest::keyClick(&f.Edit, Qt::Key_Backspace);
    QTest::keyClick(&f.Edit, Qt::Key_Return);
    EXPECT_EQ(f.Edit.MarkerOfLine(2), QStringLiteral("ge"));
}

TEST(RecordEditor, BackspaceTwiceThenUndoTwice) {
    TEditorFixture f;
    f.CaretTo(2, 0);
    // At column 0 the first Backspace only takes off the marker. The second joins "house" to the
    // line above, giving "nhouse".
    QTest::keyClick(&f.Edit, Qt::Key_Backspace);
    EXPECT_EQ(f.Edit.MarkerOfLine(2), QString());
    QTest::keyClick(&f.Edit, Qt::Key_Backspace);
    EXPECT_EQ(f.Shown().toStdString(), "\\lx kuma | \\ps nhouse | \\de a house of wood");
    // Each Backspace is an undo step of its own, so two undos bring back first the line and then
    // its marker.
    QTest::keyClick(&f.Edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&f.Edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Shown().toStdString(), Joined(Record));
}

TEST(RecordEditor, CutTwoLinesAndPartOfAThirdThenUndoLeavesTheClipboard) {
    TEditorFixture f;
    f.CaretTo(0, 4); // the end of the record marker line
    // Three steps down reach the last line, Home goes to its start and Right takes in one
    // character, the "a". The selection runs from the end of "kuma" to just after that "a".
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&f.Edit, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&f.Edit, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(&f.Edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&f.Edit, Qt::Key_X, Qt::ControlModifier);
    const QString clip = QApplication::clipboard()->text();
    // The text starts at the first whole line, without the break after "kuma", and carries the
    // markers although the control does not show them as text.
    EXPECT_TRUE(clip.startsWith("\\ps n\r\n\\ge house\r\n")) << clip.toStdString();
    EXPECT_EQ(f.Edit.LineCount(), 2);
    // Different text on the clipboard shows that undo restores the lines from its own record and
    // neither pastes nor overwrites what the user copied since.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(&f.Edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Shown().toStdString(), Joined(Record));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST(RecordEditor, GutterClickSelectsTheWholeLine) {
    TEditorFixture f;
    TMzEditorGutter* gutter = f.Edit.Gutter();
    // The gutter and the control share vertical positions, so the middle of a line's rectangle
    // also hits that line in the gutter.
    const int y = int(f.Edit.LineRect(2).center().y());
    ASSERT_EQ(gutter->LineAt(y), 2);
    EXPECT_EQ(gutter->LabelOf(2), QStringLiteral(" \\ge"));
    QTest::mouseClick(gutter, Qt::LeftButton, {}, QPoint(5, y));
    EXPECT_TRUE(f.Edit.IsLineSelected(2));
    EXPECT_FALSE(f.Edit.IsLineSelected(1));
    QTest::keyClick(&f.Edit, Qt::Key_X, Qt::ControlModifier);
    // With the whole line selected, the cut takes its break too and leaves no empty line behind.
    EXPECT_EQ(f.Shown().toStdString(), "\\lx kuma | \\ps n | \\de a house of wood");
}

TEST(RecordEditor, BackslashAtALineStartAsksForTheMarker) {
    TEditorFixture f;
    int askedFor = -1;
    // Stands in for the user's choice: the marker comes back through the last parameter, and true
    // means that one was chosen.
    f.Editor.SetMarkerAsk([&](int line, const QString&, QString& chosen) {
        askedFor = line;
        chosen = QStringLiteral("gn");
        return true;
    });
    f.CaretTo(3, 0);
    QTest::keyClick(&f.Edit, Qt::Key_Backspace); // the line loses its marker
    QTest::keyClicks(&f.Edit, "\\");
    EXPECT_EQ(askedFor, 3);
    // The typed backslash is used up by the question and does not appear in the text. The line
    // keeps its words and takes the chosen marker.
    EXPECT_EQ(f.Shown().toStdString(), "\\lx kuma | \\ps n | \\ge house | \\gn a house of wood");
}

TEST(RecordEditor, ReadOnlyEditorTakesNoKeys) {
    TEditorFixture f;
    f.Editor.SetReadOnly(true);
    f.CaretTo(2, 0);
    QTest::keyClicks(&f.Edit, "xy");
    QTest::keyClick(&f.Edit, Qt::Key_Backspace);
    QTest::keyClick(&f.Edit, Qt::Key_Return);
    EXPECT_EQ(f.Shown().toStdString(), Joined(Record));
    EXPECT_FALSE(f.Editor.IsModified());
}

TEST(RecordEditor, TextChangedAroundTheModelIsPutBack) {
    TEditorFixture f;
    // What a drag moved out of the control would do: the text changes without a key.
    QTextCursor cursor(f.Edit.document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // Lets queued events run before the comparison, in case the text is restored from the event
    // loop and not at once.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Shown().toStdString(), Joined(Record));
}
