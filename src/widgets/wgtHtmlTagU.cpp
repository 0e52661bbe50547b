#include "wgtHtmlTagU.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
// A page has thousands of tags and the viewer asks each for the same few attributes: each pattern is
// made once (a copy shares the compiled pattern).
QRegularExpression AttributePattern(const QString& name) {
    thread_local QHash<QString, QRegularExpression> patterns;
    auto it = patterns.find(name);
    if (it == patterns.end())
        it =
            patterns.insert(name, QRegularExpression(u"(^|\\s)"_s + QRegularExpression::escape(name) +
                                                         u"\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"_s,
                                                     QRegularExpression::CaseInsensitiveOption));
    return *it;
}

QString Quoted(const QString& value) {
    QString escaped = value;
    escaped.replace(u'&', u"&amp;"_s).replace(u'"', u"&quot;"_s);
    return u'"' + escaped + u'"';
}
} // namespace

const QRegularExpression& HtmlTagPattern() {
    static const QRegularExpression pattern(u"<(/?)([A-Za-z][A-Za-z0-9]*)([^>]*?)(/?)>"_s);
    return pattern;
}

THtmlTag THtmlTag::FromMatch(const QRegularExpressionMatch& match) {
    THtmlTag tag;
    tag.Closing = !match.captured(1).isEmpty();
    tag.Name = match.captured(2).toLower();
    tag.Attributes = match.captured(3);
    tag.SelfClosing = !match.captured(4).isEmpty();
    return tag;
}

bool THtmlTag::HasAttribute(const QString& name) const {
    return AttributePattern(name).match(Attributes).hasMatch();
}

QString THtmlTag::Attribute(const QString& name) const {
    const auto match = AttributePattern(name).match(Attributes);
    // Attribute values are read as the page wrote them: the few the viewer rewrites hold no entities but
    // those a quote needs.
    QString value = match.captured(3) + match.captured(4) + match.captured(5);
    return value.replace(u"&quot;"_s, u"\""_s).replace(u"&amp;"_s, u"&"_s);
}

void THtmlTag::SetAttribute(const QString& name, const QString& value) {
    const auto match = AttributePattern(name).match(Attributes);
    const QString text = name + u'=' + Quoted(value);
    if (!match.hasMatch()) {
        Attributes += u' ' + text;
        return;
    }
    const qsizetype start = match.capturedStart() + match.captured(1).size();
    Attributes.replace(start, match.capturedEnd() - start, text);
}

void THtmlTag::RemoveAttribute(const QString& name) {
    const auto match = AttributePattern(name).match(Attributes);
    if (match.hasMatch())
        Attributes.remove(match.capturedStart(), match.capturedLength());
}

QString THtmlTag::ToString() const {
    return u'<' + (Closing ? u"/"_s : QString()) + Name + Attributes + (SelfClosing ? u"/"_s : QString()) +
           u'>';
}
