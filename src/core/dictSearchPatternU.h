#pragma once

#include <QString>

/// The regular expression a typed search becomes: "*" any run of letters and digits, "?" any one
/// character, the expression forms ".*", ".?", "]*", "]?", ")*", ")?" kept as written, parentheses taken
/// literally unless they pair up inside the text; with `wholeWords` the pattern must stand between
/// spaces, brackets, punctuation or the ends of the text. `text` is already trimmed.
QString BuildSearchPattern(const QString& text, bool wholeWords);

/// What `BuildSearchPattern` puts before and after a pattern for whole words.
const QString& WholeWordsPrefix();
const QString& WholeWordsSuffix();
