#pragma once

#include <QString>

class TWdLexicon;

/// Writes a lexicon's database file: the header lines, then every record in display order, each either
/// its unedited lines as they were read or its edited lines and one empty line; CR LF after every line,
/// in the encoding it was read in, with that encoding's byte-order mark. The text goes to the file a
/// piece at a time, so a save needs little memory beyond the lexicon itself, and the file is replaced
/// only once it is whole. Unedited lines are copied from the held bytes, so whatever the file held that
/// is not text in its encoding is written back as it was read.
/// False, with a message naming the file in `error`, when it could not be written.
bool WriteDatabaseFile(const TWdLexicon& lexicon, const QString& path, QString* error);
