#include "files/dictDatabaseFileParserU.h"

#include "core/dictDictionaryU.h"

TWdDatabaseFileParser::TWdDatabaseFileParser(TWdDictionary* dictionary) : FDictionary(dictionary) {
    SetFilename(dictionary->DatabaseFileName());
    SetDatabasePath(dictionary->DatabasePath());
}
