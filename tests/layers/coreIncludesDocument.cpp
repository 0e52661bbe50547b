// Built only by the layer test, which expects it to fail: the lexicon model may not reach up to the
// document that loads it.
#include "core/dictLexiconU.h"
#include "document/dictDictionaryU.h"
