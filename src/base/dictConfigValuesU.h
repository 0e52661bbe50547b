#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The small value syntaxes of the configuration file. Character lists live in text/classCharListU.h.

/// A Windows colour value: red in the low byte, then green, then blue. A value whose high byte is 0xFF
/// names a system colour by its index in the low byte instead.
using TMzColor = quint32;

constexpr TMzColor MzRgb(int red, int green, int blue) {
    return TMzColor(red & 0xFF) | (TMzColor(green & 0xFF) << 8) | (TMzColor(blue & 0xFF) << 16);
}
constexpr int MzRed(TMzColor color) {
    return int(color & 0xFF);
}
constexpr int MzGreen(TMzColor color) {
    return int((color >> 8) & 0xFF);
}
constexpr int MzBlue(TMzColor color) {
    return int((color >> 16) & 0xFF);
}

constexpr TMzColor kMzSystemColorFlag = 0xFF000000u;
constexpr TMzColor MzSystemColor(int index) {
    return kMzSystemColorFlag | TMzColor(index & 0xFF);
}
constexpr bool MzIsSystemColor(TMzColor color) {
    return (color & 0xFF000000u) == kMzSystemColorFlag;
}
/// The RGB value of a colour; a system colour gives the value of the standard Windows palette, since no
/// desktop theme is consulted. Other values lose any bits above the blue byte.
TMzColor MzColorToRgb(TMzColor color);

/// "true" and "false".
QString ConfigBoolToString(bool value);
/// True for "true", "yes", "y" and "1" in any case, surrounding white space ignored; anything else,
/// the empty value included, is false.
bool ConfigBoolFromString(const QString& text);

/// One of the thirteen colour words; "black" for a colour that has none.
QString ColorToName(TMzColor color);
/// The colour of a word in any case; black for any other word.
TMzColor ColorFromName(const QString& name);

/// A whole number as the configuration writes it: optional sign and decimal digits, or "$" or "0x"
/// and hexadecimal digits; surrounding white space ignored. False when the text is none of these or
/// does not fit an int.
bool TryConfigIntFromString(const QString& text, int* value);
/// The number, or defaultValue when the text is not one.
int ConfigIntFromString(const QString& text, int defaultValue);

/// A text direction attribute: right-to-left exactly when it reads "rtl" in any case, trimmed.
bool ConfigIsRightToLeft(const QString& dir);
/// "RTL" or "LTR".
QString ConfigDirectionToString(bool rightToLeft);

/// The program version as written in the file: major.minor, with .release when the release is not 0.
QString ConfigVersionString(int major, int minor, int release);
/// This program's version in the form the configuration and cache files carry.
QString ProgramVersionString();
/// A local time as "yyyy-mm-ddThh:mm:ss".
QString ConfigTimestamp(const QDateTime& time);

/// Text for element content or a double-quoted attribute: "&", "<", ">" and '"' as entities.
QString ConfigEscapeXml(const QString& text);
/// A category code attribute: as ConfigEscapeXml, and besides characters 160 to 255 as their HTML 4
/// named entities and characters above 255 as "&#" + decimal + ";".
QString ConfigEscapeCategoryCode(const QString& text);
/// The inverse of ConfigDecodeEntities: "&", "<", ">" as entities, so that a text the reader decodes
/// a second time comes back as it was.
QString ConfigEncodeEntities(const QString& text);
/// The second decoding of category names and descriptions: "&#" + decimal + ";" becomes that character,
/// "&amp;", "&lt;", "&gt;" become "&", "<", ">". Anything else, malformed references included, stays.
QString ConfigDecodeEntities(const QString& text);
