#pragma once

#include <QRegularExpression>
#include <QString>

/// The tags of an HTML page: "<name attributes>", "</name>" or "<name attributes/>".
const QRegularExpression& HtmlTagPattern();

/// One tag of a page, whose attributes can be read and changed; the rest of its text is kept as written.
struct THtmlTag {
    bool Closing = false;
    bool SelfClosing = false;
    /// Lower case.
    QString Name;
    /// The text between the name and the end of the tag, as written.
    QString Attributes;

    static THtmlTag FromMatch(const QRegularExpressionMatch& match);
    bool HasAttribute(const QString& name) const;
    /// The value without its quotes; empty when the tag has no such attribute.
    QString Attribute(const QString& name) const;
    /// Replaces the attribute's value, or adds the attribute.
    void SetAttribute(const QString& name, const QString& value);
    void RemoveAttribute(const QString& name);
    QString ToString() const;
};
