#pragma once

#include <QString>

/// The settings of one lexicon, as far as reading and writing its database needs them.
/// The configuration file fills the rest of them.
class TWdLexiconConfig {
public:
    void Clear();

    /// Marker of the lexeme field, without backslash: its lines start the records.
    QString LexemeMarker = QStringLiteral("lx");
    QString HomonymMarker = QStringLiteral("hm");
    QString PartOfSpeechMarker = QStringLiteral("ps");
    QString ExampleMarker = QStringLiteral("xv");
    QString DateMarker = QStringLiteral("dt");
    /// The database is UTF-8 whatever its byte-order mark says.
    bool IsUTF8 = false;
    bool IsSortNeeded = false;
    bool IsFromEndSort = false;
    bool CanEditPermission = true;
    /// A database type file named explicitly; otherwise the database header names one.
    QString DatabaseTypeFile;
};
