#pragma once

#include <QString>
#include <QUuid>

// How the values of Kova attributes and texts are read.

/// "2009-03-17T14:05:22Z" as days since 30 December 1899 with the time of day as fraction; the zone is
/// ignored. A part that cannot be read counts as 0, so an unreadable date is 0 (unknown).
double ReadKovaDate(const QString& text);
/// A GUID written without braces; the empty GUID when it is not one.
QUuid ReadKovaGuid(const QString& text);
/// The text of a `span` in the markup of its class: "bold" gives "<b>text</b>", an unknown class C gives
/// "<C>text</C>", no class gives the text alone.
QString InlineSpanMarkup(const QString& spanClass, const QString& text);
/// The extension is one of the sound and video kinds a form may name instead of a word.
bool IsKovaSoundFilename(const QString& text);
/// "true", "yes", "y" or "1", trimmed and in any case.
bool IsKovaTrueValue(const QString& text);

/// What kind of file a media reference names, which decides the folders it is looked for in.
enum class TWdKovaMediaKind { kmPicture, kmSound };

/// The file a picture or sound reference of a Kova file names, as the lexicon stores it. Other tools write
/// relative names, `file://` URLs from another machine (drive letters, backslashes) and percent-encoded
/// names; when the file lies in the lexicon's own folders under the reference's last parts (matched
/// ignoring case), the name relative to the database folder as written by the reference is returned, so
/// that it resolves the way every picture or sound does. Otherwise the cleaned reference itself.
QString ResolveKovaMediaReference(const QString& href, const QString& databasePath, TWdKovaMediaKind kind);
