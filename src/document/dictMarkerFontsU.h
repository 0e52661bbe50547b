#pragma once

#include <QString>

class TMzFontStyleInfo;
class TWdDatabaseTypeManager;
class TWdLexiconConfig;

/// How the record editor shows and names a marker's fields: from the lexicon's settings, or from the
/// field-data program's database type where the settings say nothing of the marker.
class TWdMarkerFonts {
public:
    /// `databaseType` is read as it is: an uninitialised one answers nothing, and reading its markers
    /// lazily is the only change made to it.
    TWdMarkerFonts(const TWdLexiconConfig& settings, TWdDatabaseTypeManager& databaseType)
        : FSettings(settings), FDatabaseType(databaseType) {}

    /// The editor font of a marker; false when the marker's type leaves the font as it was.
    bool GetMarkerFontInfo(const QString& marker, TMzFontStyleInfo& fontInfo) const;
    /// The field-data program's name for the marker, else the configured marker's description.
    QString GetMarkerDisplayName(const QString& marker) const;

private:
    const TWdLexiconConfig& FSettings;
    TWdDatabaseTypeManager& FDatabaseType;
};
