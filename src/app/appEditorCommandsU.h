#pragma once

#include "app/appCommandsU.h"

/// What the record editor's buttons depend on.
struct TAppEditorState {
    /// The window is in edit mode.
    bool Editing = false;
    /// The editor (not the page) is shown.
    bool EditorVisible = false;
    bool ReadOnly = false;
    bool Saving = false;
    bool Modified = false;
    bool NeedsSave = false;
    bool CanUndo = false;
    bool HasSelection = false;
    /// The page is one entry's, with its record.
    bool SingleEntryPage = false;
    bool HasRecords = false;
    bool FirstRecordIsCurrent = false;
    bool LastRecordIsCurrent = false;
};

/// The editor toolbar's buttons, which the Edit menu mirrors.
struct TAppEditorCommands {
    bool Save = false;
    bool Undo = false;
    bool UndoAll = false;
    bool First = false;
    bool Previous = false;
    bool Next = false;
    bool Last = false;
    bool Cut = false;
    bool Copy = false;
    bool Paste = false;
    bool InsertField = false;
    bool InsertRecord = false;
    bool CopyRecord = false;
    bool DeleteRecord = false;
};

TAppEditorCommands UpdateEditorCommands(const TAppEditorState& state);
/// Narrows the window's editing commands to what the editor allows now.
void ApplyEditorCommands(const TAppEditorCommands& editor, TAppCommandStates& commands);
