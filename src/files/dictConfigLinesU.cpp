/*
 * Collects markup lines in memory in the order of the calls. Element text and attribute values are
 * escaped here, but the markup given to Add and the attribute string given to AddElement go in
 * unchanged, so attributes should be built with Attr or BoolAttr.
 */
#include "files/dictConfigLinesU.h"

#include "base/dictConfigValuesU.h"
#include "files/dictConfigXmlU.h"
#include "text/dictDisplayNamesU.h"

void TWdConfigLines::Add(int indent, const QString& markup) {
    FLines.append(QString(indent, u' ') + markup);
}

void TWdConfigLines::AddElement(int indent, const QString& name, const QString& text,
                                const QString& attributes) {
    Add(indent, u'<' + name + attributes + u'>' + ConfigEscapeXml(text) + QStringLiteral("</") + name + u'>');
}

void TWdConfigLines::AddForms(int indent, const QString& element, const TWdDisplayNames& names,
                              bool protect) {
    for (int i = 0; i < names.Count(); ++i) {
        const TWdDisplayName& item = names.Item(i);
        if (item.DisplayName.isEmpty())
            continue;
        // Protection has to come before the escaping in AddElement: parsing the XML undoes the
        // outer layer, and the reader's second decoding then meets the protected form.
        const QString text = protect ? ProtectFromSecondDecoding(item.DisplayName) : item.DisplayName;
        AddElement(indent, element, text, Attr(QStringLiteral("lang"), item.Lang));
    }
}

QString TWdConfigLines::Attr(const QString& name, const QString& value) {
    return u' ' + name + QStringLiteral("=\"") + ConfigEscapeXml(value) + u'"';
}

QString TWdConfigLines::BoolAttr(const QString& name, bool value) {
    return Attr(name, ConfigBoolToString(value));
}

QString TWdConfigLines::ProtectedText(const QString& text) {
    return ConfigEscapeXml(ProtectFromSecondDecoding(text));
}
