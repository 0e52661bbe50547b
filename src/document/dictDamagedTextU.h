#pragma once

class TMzErrors;
class TWdDatabaseLines;
class TWdDictionarySource;

/// Warns, naming the lines, when a Unicode database holds bytes that are not text in its encoding (a
/// stray byte in UTF-8, a lone surrogate or half a character in UTF-16). They are kept, and an unchanged
/// save writes them back as they were, so the warning says where they are rather than that they are lost.
void ReportDamagedText(const TWdDatabaseLines& lines, const TWdDictionarySource& source, TMzErrors& errors);
