#pragma once

#include "files/dictDatabaseFileParserU.h"

class TWdEntryRecord;
class TWdWritingSystem;

/// Reads a backslash-marker database: finds the records in the document's lines and parses each.
class TWdSfmFileParser : public TWdDatabaseFileParser {
public:
    using TWdDatabaseFileParser::TWdDatabaseFileParser;

    /// Marks record boundaries, then parses every record. Always succeeds.
    bool Execute(TWdProgress* progress) override;

    /// Gives every record its first and last line. Records that exist already are re-used in creation
    /// order, so the document can move between the database lines and a change-table copy of them.
    void MarkStartAndEndOfRecords(const QString& prefix);
    void ParseRecord(TWdEntryRecord* record);

    /// A field of a legacy-encoded writing system converted to Unicode; the text itself when the writing
    /// system needs no conversion or the conversion fails. The file is never converted.
    static QString ConvertIfRequired(const QString& text, const TWdWritingSystem* writingSystem);
};
