#pragma once

#include <QString>
#include <QStringList>

// Text helpers of the Kova writer. Every value that reaches the file passes through KovaEscape (or through
// the writer's FormatText, which ends in it), so no lexicon text can break the XML.
namespace WdKova {

/// The text for element content or a double-quoted attribute: noncharacters and stray control characters
/// dropped, a stored "&amp;" read as "&", then "&", "<", ">", '"' and "'" written as entities.
QString Escape(const QString& text);

/// A text with its formatting removed, as the model keeps plain forms: the entities that removal writes for
/// a "<" or ">" that is no tag (and "&amp;", "&quot;") read back as characters.
QString PlainText(const QString& text);

/// "&", "<", ">", '"' and "'" as entities; nothing else changes.
QString EscapeCharacters(const QString& text);

/// Removes the tags of every tag pair left in the text: a tag goes when it closes itself, or when its
/// closing tag occurs somewhere in the text. Any other "<" is left for escaping.
QString RemoveTagPairs(const QString& text);

/// A picture or sound file as an href: escaped, spaces as "%20", backslashes as "/".
QString FileReference(const QString& fileName);

/// Days since 1899-12-30 (the databases' date numbers) as yyyy-mm-dd; empty for 0.
QString DateText(double days);

/// The parts of a gloss at ";", trimmed, empty parts dropped.
QStringList GlossParts(const QString& gloss);

} // namespace WdKova
