#pragma once

#include <QString>

/// Removes the accents that searching and duplicate detection disregard: combining grave, acute
/// and caron, and the common precomposed vowels with grave, acute, circumflex, diaeresis, tilde
/// or breve, and c-cedilla.
QString FoldAccents(const QString& text);

/// The folding of the built-in French comparison ("é" to "e", "œ" to "oe").
QString FoldFrenchAccents(const QString& text);
/// The folding of the built-in Spanish comparison ("ñ" to "n").
QString FoldSpanishAccents(const QString& text);
/// The folding of the built-in Portuguese comparison ("ã" to "a").
QString FoldPortugueseAccents(const QString& text);

/// Ordinal comparison with only the letters A to Z folded to lower case; -1, 0 or 1.
int CompareAsciiCaseInsensitive(const QString& a, const QString& b);
