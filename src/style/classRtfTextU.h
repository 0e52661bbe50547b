#pragma once

#include <QString>

// Text in rich-text form. The documents are written as 7-bit ASCII: everything else travels as escapes.
namespace MzRtf {

/// Field text as rich text: a backslash doubled; U+0080 to U+00FF as "\'xx"; U+2019 as "\rquote "; every
/// other character above U+00FF as "\u" + its UTF-16 code unit as a signed 16-bit number + "?" (so a
/// character beyond the basic plane is its two surrogates). C0 control characters are dropped: a word
/// processor would take a raw one for part of the markup. With `keepNoncharacters`, U+FDD0 to U+FDEF are
/// copied as they are: writers use them to carry their own markup through the encoding.
QString EncodeUnicode(const QString& text, bool keepNoncharacters = false);

/// A style or font name inside a table entry: encoded as above, with braces escaped and the entry's
/// terminator ";" replaced, so no name can close or break its entry.
QString EscapeName(const QString& name);

/// Centimetres in twips (567 per centimetre), rounded to the nearest whole number, halves to even.
int Twips(double centimetres);

} // namespace MzRtf
