#pragma once

#include "base/classErrorsU.h"
#include "style/classStylesU.h"
#include "text/classTextEncodingU.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The settings files that the field-data program keeps beside a database: the database type file
// (".typ") describing every marker, and one language encoding file (".lng") per language. Both are
// optional; they only save the user from configuring by hand what is already known.

enum class TWdFieldkeepFieldStyle { esCharacter, esParagraph };
enum class TWdFieldkeepFieldDataType { dtSingleWord, dtMultipleWordItems, dtOneWordItems };

/// One marker definition of a database type file.
struct TWdFieldkeepMarker {
    /// The marker without backslash.
    QString Marker;
    /// The field name; "*" means the marker has no name of its own.
    QString Name;
    QString Description;
    QString ParentMarker;
    QString NextMarker;
    QString LanguageName;
    QStringList RangeSet;
    /// Counts only when it has a font name.
    TMzFontStyleInfo FontInfo;
    TWdFieldkeepFieldStyle Style = TWdFieldkeepFieldStyle::esParagraph;
    TWdFieldkeepFieldDataType DataType = TWdFieldkeepFieldDataType::dtOneWordItems;
    bool AllowEmpty = true;
    bool AllowWordWrap = true;

    bool HasFontInfo() const { return !FontInfo.FontName().isEmpty(); }
    /// Appends the definition block in the form the field-data program reads.
    void WriteToTypFile(QStringList& lines) const;
};

/// The marker definitions of a database type file in file order; owns them.
class TWdFieldkeepMarkers {
public:
    /// Replaces the list by the "+mkr" blocks of the lines. A bad value gives a warning and its default;
    /// the definition is kept. context names the file in warnings.
    void LoadFromLines(const QStringList& lines, const QString& context, TMzErrors& warnings);

    TWdFieldkeepMarker* Add(const QString& marker);
    /// The first definition of the marker, ASCII case ignored; null when there is none.
    TWdFieldkeepMarker* GetMarker(const QString& marker) const;
    /// Every definition, each followed by an empty line.
    void WriteToTypFile(QStringList& lines) const;
    /// Renames a language in every definition that uses it (ASCII case ignored).
    void ChangeLanguageName(const QString& oldName, const QString& newName);

    int Count() const { return static_cast<int>(FList.size()); }
    TWdFieldkeepMarker* Items(int i) const { return FList[size_t(i)].get(); }
    TWdFieldkeepMarker* operator[](int i) const { return Items(i); }
    void Clear() { FList.clear(); }

private:
    std::vector<std::unique_ptr<TWdFieldkeepMarker>> FList;
};

/// One language encoding file, read when the object is created.
class TWdLanguageEncoding {
public:
    /// Reads the file. A file that cannot be read, or a bad value, adds a warning; what could be read
    /// is kept.
    TWdLanguageEncoding(const QString& filename, TMzErrors& warnings);

    const QString& Filename() const { return FFilename; }
    const QString& LanguageName() const { return FLanguageName; }
    const TMzFontStyleInfo& FontInfo() const { return FFontInfo; }
    /// Space-separated letters.
    const QString& UpperCase() const { return FUpperCase; }
    const QString& LowerCase() const { return FLowerCase; }
    /// Case groups separated by " | ".
    const QString& CaseAssociations() const { return FCaseAssociations; }
    /// Sort groups separated by " | ", in the simple sort order syntax.
    const QString& SortOrder() const { return FSortOrder; }
    const QString& IgnoreChars() const { return FIgnoreChars; }
    bool IsUnicode() const { return FIsUnicode; }

private:
    void ReadLines(const QStringList& lines, TMzErrors& warnings);

    QString FFilename;
    QString FLanguageName;
    TMzFontStyleInfo FFontInfo;
    QString FUpperCase;
    QString FLowerCase;
    QString FCaseAssociations;
    QString FSortOrder;
    QString FIgnoreChars;
    bool FIsUnicode = false;
};

/// The language encodings of a folder, in file-name order; owns them.
class TWdLanguageEncodings {
public:
    /// Replaces the list by one encoding per ".lng" file of the folder (extension in any case).
    void Initialise(const QString& folder, TMzErrors& warnings);
    bool IncludesUnicode() const;

    int Count() const { return static_cast<int>(FList.size()); }
    TWdLanguageEncoding* Items(int i) const { return FList[size_t(i)].get(); }
    TWdLanguageEncoding* operator[](int i) const { return Items(i); }
    void Clear() { FList.clear(); }

private:
    std::vector<std::unique_ptr<TWdLanguageEncoding>> FList;
};

/// Finds and reads the database type file and the language encodings beside a database. Everything is
/// optional: without the files every query answers "nothing" and callers use their own settings.
/// Problems never stop a load; they are collected in Warnings() for the caller to pass on.
class TWdDatabaseTypeManager {
public:
    /// Reads the named database type file; when no file has exactly that name, one whose name differs
    /// only in letter case is taken. False when there is none or it cannot be read.
    bool Initialise(const QString& typFileName);
    /// Finds the ".typ" file of the folder (extension in any case) whose first line names the type,
    /// ASCII case ignored. The folder is remembered for the language encodings even when none matches.
    bool Initialise(const QString& folder, const QString& databaseTypeName);
    void Clear();

    bool IsInitialised() const { return !FTypFilename.isEmpty(); }
    const QString& TypFilename() const { return FTypFilename; }
    const QString& DatabaseFolder() const { return FDatabaseFolder; }
    const QStringList& Lines() const { return FLines; }
    /// The encoding the database type file was read in, and is written back in.
    const TMzTextEncoding& Encoding() const { return FEncoding; }
    /// Problems met so far; reading is lazy, so more may come with later queries.
    const TMzErrors& Warnings() const { return FWarnings; }

    /// The marker that starts a record; empty when the file names none.
    QString RecordMarker() const;
    /// The marker definitions, read on first use; null when no file is loaded.
    TWdFieldkeepMarkers* Markers();
    /// Language of a marker; empty when unknown.
    QString GetMarkerLanguageName(const QString& marker);
    /// The marker's own font, else that of its language. False when neither is known.
    bool GetMarkerFontInfo(const QString& marker, TMzFontStyleInfo& fontInfo);
    QString GetNextMarker(const QString& marker);
    /// The languages of the gloss fields other than the record marker's language; duplicates remain.
    const QStringList& GlossLangNames();

    /// The language encodings of the database folder, read on first use.
    TWdLanguageEncodings& LangEncodings();
    /// The first encoding of that language, ASCII case ignored; null when there is none.
    TWdLanguageEncoding* GetLanguageEncoding(const QString& languageName);
    TWdLanguageEncoding* GetMarkerLanguageEncoding(const QString& marker);
    bool IncludesUnicode() { return LangEncodings().IncludesUnicode(); }

    /// The lines of a new record: the record marker line, then the template's fields. True when the
    /// template gives more than the record marker line.
    bool GetTemplate(QStringList& lines) const;
    /// Writes the file with the current marker definitions to TypFilename() + ".tmp", in the encoding
    /// it was read in. The database type file itself is left alone: definitions carry fields this
    /// program does not keep, and the field-data program owns the file.
    bool SaveWithChanges(QString* error = nullptr);
    /// The lines SaveWithChanges writes.
    QStringList LinesWithChanges();

private:
    bool LoadTypFile(const QString& path);

    QStringList FLines;
    TMzTextEncoding FEncoding = TMzTextEncoding::SystemCodePage();
    QString FTypFilename;
    QString FDatabaseFolder;
    std::unique_ptr<TWdFieldkeepMarkers> FMarkers;
    std::unique_ptr<QStringList> FGlossLangNames;
    std::unique_ptr<TWdLanguageEncodings> FLangEncodings;
    TMzErrors FWarnings;
};
