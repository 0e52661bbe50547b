/*
 * Resets a configuration by assigning a default-made one, which covers every field.
 */
#include "files/dictSettingsU.h"

void TWdLexiconConfig::Clear() {
    *this = TWdLexiconConfig();
}
