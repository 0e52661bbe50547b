/*
 * Adds steps to one linear history, first dropping the undone ones, which at index -1 means the
 * whole list.
 */
#include "app/appEditorUndoU.h"

TLingUndoItem* TLingUndo::Add(std::unique_ptr<TLingUndoItem> item) {
    DropAfterCurrent();
    FItems.push_back(std::move(item));
    FIndex = Count() - 1;
    return FItems.back().get();
}

void TLingUndo::DropAfterCurrent() {
    FItems.erase(FItems.begin() + (FIndex + 1), FItems.end());
}
