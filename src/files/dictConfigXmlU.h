#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

/// One element of a configuration file, as the reader's rules see it: when it starts, its name, parent
/// and attributes are known; when it ends, also its text.
struct TWdConfigElement {
    /// Lower-cased: element names compare without regard to case.
    QString Name;
    /// Lower-cased name of the enclosing element; empty for the root.
    QString ParentName;
    QXmlStreamAttributes Attributes;
    /// The element's own character data, entities resolved.
    QString Text;
    /// The element's mixed content in document order, child elements written back as "<name>" + their
    /// content + "</name>" without attributes (category descriptions may carry inline markup this way).
    QString Content;

    bool Is(QStringView name) const { return Name == name; }
    bool HasAttribute(QStringView name) const;
    /// The attribute's value, or empty when missing; attribute names compare without regard to case.
    QString Attribute(QStringView name) const;
    QString TrimmedAttribute(QStringView name) const { return Attribute(name).trimmed(); }
};

/// Receives the elements of a configuration file in document order.
class TWdConfigXmlHandler {
public:
    virtual ~TWdConfigXmlHandler() = default;
    virtual void StartElement(const TWdConfigElement& element) = 0;
    virtual void EndElement(const TWdConfigElement& element) = 0;
};

/// Parses XML data and reports each element to `handler`. HTML 4 named entities such as "&eacute;",
/// which older files carry without declaring them, are resolved. On malformed data returns false with
/// the parser's message, line and column in `error`; the elements before the fault have been reported.
bool ReadConfigXml(const QByteArray& data, TWdConfigXmlHandler& handler, QString* error);

/// The code point of an HTML 4 named entity (without "&" and ";"), or 0 when there is none.
char32_t HtmlEntityCodePoint(QStringView name);

/// Escapes a text that the reader decodes a second time after the XML parser (category names and
/// descriptions, label forms, user-style descriptions): every "&" that would start a character
/// reference or one of "&amp;", "&lt;", "&gt;" becomes "&amp;" first, so that both decodings together
/// give the text back. The result still needs XML escaping.
QString ProtectFromSecondDecoding(const QString& text);
