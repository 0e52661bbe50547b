#pragma once

#include <QString>
#include <QStringList>

class TWdDisplayNames;

/// The lines of a configuration file as they are built: every line carries its indentation in spaces
/// (one per level below the root), and every value that goes into the XML is escaped here, so that no
/// name, label or file name can break the file.
class TWdConfigLines {
public:
    void Blank() { FLines.append(QString()); }
    /// A line of markup that is already complete.
    void Add(int indent, const QString& markup);
    /// indent + "<name" + attributes + ">" + escaped text + "</name>".
    void AddElement(int indent, const QString& name, const QString& text, const QString& attributes = {});
    /// indent + "<element lang=\"L\">X</element>" for every non-empty name of a display-name list;
    /// `protect` for names that the reader decodes a second time.
    void AddForms(int indent, const QString& element, const TWdDisplayNames& names, bool protect = false);

    const QStringList& Lines() const { return FLines; }

    /// ` name="value"` with the value escaped.
    static QString Attr(const QString& name, const QString& value);
    static QString Attr(const QString& name, int value) { return Attr(name, QString::number(value)); }
    /// ` name="true"` or ` name="false"`.
    static QString BoolAttr(const QString& name, bool value);
    /// Escaped text that also survives the reader's second decoding of entities.
    static QString ProtectedText(const QString& text);

private:
    QStringList FLines;
};
