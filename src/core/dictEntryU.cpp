#include "core/dictEntryU.h"

void TWdEntry::Clear() {
    FLexicalForm.clear();
    MainEntryIndex = -1;
    EntryIndex = -1;
}
