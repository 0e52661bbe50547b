#pragma once

#include "app/appEditorLinesU.h"

#include <memory>
#include <vector>

enum class TLingUndoItemType {
    utDefault,
    utCut,
    utCutMarkerAndStartOfLine,
    utCutFullLinesAndPartOfLastLine,
    utPaste,
    utEnterPressed,
    utChangeOnLine,
    utMarkerChange,
    utDeleteBlankLine
};

/// One step of the editor's undo store. Whatever the type, the step keeps the run of lines it touched
/// as they were before (`FLines`, from `FLineNum`) and how many lines replaced them, so that undoing
/// puts back lines and markers together and never needs the clipboard.
class TLingUndoItem {
public:
    TLingUndoItemType FType = TLingUndoItemType::utDefault;
    /// Caret and selection length before the action.
    int FSelStart = 0;
    int FSelLength = 0;
    /// Where the pasted text ended.
    int FPasteSelEnd = -1;
    QString FSelText;
    int FLineNum = 0;
    /// The text cut or pasted.
    QString FText;
    QString FRedoLineText;
    QString FUndoLineText;
    int FKey = 0;
    /// Whole lines selected before the action; -1 when none.
    int FMarkerSelStart = -1;
    int FMarkerSelEnd = -1;
    QString FPrevMarker;
    QString FNewMarker;
    /// The lines from FLineNum as they were before the action.
    TWdEditorLines FLines;
    /// How many lines stood in their place after the action.
    int FLinesAfter = 0;
};

class TLingUndo {
public:
    /// Drops every step after the current one (an undone step is never applied again), then appends
    /// the item and makes it current.
    TLingUndoItem* Add(std::unique_ptr<TLingUndoItem> item);
    bool CanUndo() const { return FIndex >= 0; }
    TLingUndoItem* GetCurrentItem() const {
        return CanUndo() ? FItems[static_cast<std::size_t>(FIndex)].get() : nullptr;
    }
    void DecIndex() {
        if (FIndex >= 0)
            --FIndex;
    }
    void IncIndex() {
        if (FIndex + 1 < Count())
            ++FIndex;
    }
    /// Forgets the steps after the current one.
    void DropAfterCurrent();
    void Clear() {
        FItems.clear();
        FIndex = -1;
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    int Index() const { return FIndex; }

private:
    std::vector<std::unique_ptr<TLingUndoItem>> FItems;
    int FIndex = -1;
};
