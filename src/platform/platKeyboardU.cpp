/*
 * Keeps one process-wide pointer to the keyboard layer in use, which starts at the null layer.
 */
#include "platform/platKeyboardU.h"

namespace {
TPlKeyboards*& CurrentKeyboards() {
    static TPlNullKeyboards nullKeyboards;
    static TPlKeyboards* current = &nullKeyboards;
    return current;
}
} // namespace

TPlKeyboards& Keyboards() {
    return *CurrentKeyboards();
}

// Null keeps the current layer. Nested scopes must end in reverse order, as each restores the
// layer it found.
TPlScopedKeyboards::TPlScopedKeyboards(TPlKeyboards* keyboards) : FSaved(CurrentKeyboards()) {
    if (keyboards)
        CurrentKeyboards() = keyboards;
}

TPlScopedKeyboards::~TPlScopedKeyboards() {
    CurrentKeyboards() = FSaved;
}
