/*
 * Points a file reader at its lexicon's own database, so dictionary must not be null.
 */
#include "files/dictDatabaseFileParserU.h"

#include "core/dictLexiconU.h"

TWdDatabaseFileParser::TWdDatabaseFileParser(TWdLexicon* dictionary) : FDictionary(dictionary) {
    SetFilename(dictionary->DatabaseFileName());
    SetDatabasePath(dictionary->DatabasePath());
}
