/*
 * Works out which editor buttons are usable from the editor's state, then uses six of those
 * answers to restrict the window's own commands.
 */
#include "app/appEditorCommandsU.h"

TAppEditorCommands UpdateEditorCommands(const TAppEditorState& s) {
    TAppEditorCommands c;
    const bool working = s.Editing && !s.Saving;
    const bool editable = working && s.EditorVisible && !s.ReadOnly;
    // Unsaved typing keeps Save on even during a save, whereas NeedsSave counts only when none is
    // running.
    c.Save = s.Modified || (!s.Saving && s.NeedsSave);
    c.Undo = working && s.EditorVisible && s.CanUndo;
    c.UndoAll = c.Undo;
    c.First = working && s.HasRecords && !s.FirstRecordIsCurrent;
    // Stepping needs a page with one entry; First does not.
    c.Previous = c.First && s.SingleEntryPage;
    c.Last = working && s.HasRecords && !s.LastRecordIsCurrent;
    c.Next = c.Last && s.SingleEntryPage;
    c.Cut = editable && s.HasSelection;
    c.Copy = c.Cut;
    c.Paste = editable;
    c.InsertField = editable;
    c.InsertRecord = working;
    c.CopyRecord = working && s.SingleEntryPage;
    c.DeleteRecord = c.CopyRecord;
    return c;
}

void ApplyEditorCommands(const TAppEditorCommands& editor, TAppCommandStates& commands) {
    using C = TAppCommand;
    const std::pair<C, bool> narrowed[] = {{C::acUndo, editor.Undo},
                                           {C::acUndoAll, editor.UndoAll},
                                           {C::acInsertField, editor.InsertField},
                                           {C::acInsertRecord, editor.InsertRecord},
                                           {C::acCopyRecord, editor.CopyRecord},
                                           {C::acDeleteRecord, editor.DeleteRecord}};
    // Both sides must agree: a command the window has disabled stays disabled whatever the editor
    // says. Visibility is left alone.
    for (const auto& [command, enabled] : narrowed)
        commands[command].Enabled = commands[command].Enabled && enabled;
}
