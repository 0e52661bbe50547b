/*
 * Tests which editor commands a given editor state allows, how these answers are merged into the
 * window's commands, and how the likely next marker is learnt from a lexicon's lines.
 * UpdateEditorCommands turns a state into flags, and ApplyEditorCommands lets such flags limit the
 * states of the window. Both work on plain values, so no window is needed.
 */
#include "app/appEditorCommandsU.h"
#include "app/appMarkerSuccessionU.h"
#include "core/dictDatabaseLinesU.h"

#include <gtest/gtest.h>

namespace {

// The common starting point: an editor that is visible and in use, on a page with a single entry.
// Each case changes only the flags it is about.
TAppEditorState Editing() {
    TAppEditorState s;
    s.Editing = true;
    s.EditorVisible = true;
    s.HasRecords = true;
    s.SingleEntryPage = true;
    return s;
}

} // namespace

TEST(EditorCommands, FollowTheEditorState) {
    struct Case {
        const char* Name;
        std::function<void(TAppEditorState&)> Set;
        std::function<bool(const TAppEditorCommands&)> Expect;
    };
    // Three refusals also set the flag that would otherwise allow the command: CanUndo with
    // Saving, HasSelection with ReadOnly, NeedsSave with Saving. The refusal then has to come from
    // the second flag.
    const std::vector<Case> cases = {
        {"undo needs a step", [](TAppEditorState& s) { s.CanUndo = true; },
         [](const TAppEditorCommands& c) { return c.Undo && c.UndoAll; }},
        {"no undo without a step", [](TAppEditorState&) {},
         [](const TAppEditorCommands& c) { return !c.Undo; }},
        {"no undo while saving", [](TAppEditorState& s) { s.CanUndo = s.Saving = true; },
         [](const TAppEditorCommands& c) { return !c.Undo && !c.Paste && !c.First && !c.DeleteRecord; }},
        {"cut needs a selection", [](TAppEditorState& s) { s.HasSelection = true; },
         [](const TAppEditorCommands& c) { return c.Cut && c.Copy && c.Paste; }},
        {"a read-only editor", [](TAppEditorState& s) { s.HasSelection = s.ReadOnly = true; },
         [](const TAppEditorCommands& c) { return !c.Cut && !c.Paste && !c.InsertField; }},
        {"first record shown", [](TAppEditorState& s) { s.FirstRecordIsCurrent = true; },
         [](const TAppEditorCommands& c) { return !c.First && !c.Previous && c.Next && c.Last; }},
        {"a page of many entries", [](TAppEditorState& s) { s.SingleEntryPage = false; },
         [](const TAppEditorCommands& c) { return c.First && !c.Previous && !c.Next && !c.CopyRecord; }},
        {"save while modified", [](TAppEditorState& s) { s.Modified = true; },
         [](const TAppEditorCommands& c) { return c.Save; }},
        {"save waits for a save running", [](TAppEditorState& s) { s.NeedsSave = s.Saving = true; },
         [](const TAppEditorCommands& c) { return !c.Save; }},
        {"the View tab", [](TAppEditorState& s) { s.EditorVisible = false; },
         [](const TAppEditorCommands& c) { return !c.Paste && !c.InsertField && c.InsertRecord; }},
    };
    for (const Case& c : cases) {
        TAppEditorState state = Editing();
        c.Set(state);
        EXPECT_TRUE(c.Expect(UpdateEditorCommands(state))) << c.Name;
    }
}

TEST(EditorCommands, NarrowTheWindowsCommands) {
    TAppCommandStates states;
    states[TAppCommand::acUndo] = {true, true};
    states[TAppCommand::acInsertField] = {true, true};
    states[TAppCommand::acCopyRecord] = {true, false};
    // Its flags are off unless set, so Undo is refused just by leaving it alone.
    TAppEditorCommands editor;
    editor.InsertField = true;
    editor.CopyRecord = true;
    // Both sides have to allow a command: the editor can turn Undo off, but it cannot turn
    // CopyRecord on.
    ApplyEditorCommands(editor, states);
    EXPECT_FALSE(states[TAppCommand::acUndo].Enabled);
    EXPECT_TRUE(states[TAppCommand::acInsertField].Enabled);
    EXPECT_FALSE(states[TAppCommand::acCopyRecord].Enabled) << "the window's own no stays";
}

TEST(MarkerSuccession, TheMostFrequentFollowerWins) {
    TWdDatabaseLines lines;
    ASSERT_TRUE(lines.SetText(u"\\_sh v3\r\n\\lx a\r\n\\ps n\r\ncontinued\r\n\\ge x\r\n\r\n"
                              u"\\lx b\r\n\\ps v\r\n\\ge y\r\n\\lx c\r\n\\ge z\r\n"));
    TAppMarkerSuccession succession;
    succession.Learn(lines);
    // lx is followed by ps in two records and by ge in one, so ps wins. ps is followed by ge both
    // times, once "continued" is skipped.
    EXPECT_EQ(succession.After("lx"), QStringLiteral("ps"));
    EXPECT_EQ(succession.After("ps"), QStringLiteral("ge")) << "a continuation line is no marker";
    // A marker that does not occur in the lines has no follower and gives an empty string.
    EXPECT_EQ(succession.After("nothing"), QString());
}
