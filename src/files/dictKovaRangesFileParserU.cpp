/*
 * Streams a ranges file once and adds its elements, with their labels, abbreviations and
 * descriptions, to ranges that already exist in the given set. A stack of open element names
 * supplies the context: when a text closes, the names left on the stack decide where it goes. The
 * current range and element are null outside their tags, and content met then is ignored.
 */
#include "core/dictCategoryU.h"
#include "files/dictKovaFileParserU.h"

#include <QFile>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

TLingKovaRangesFileParser::TLingKovaRangesFileParser(const QString& fileName, TWdRanges* ranges)
    : FRanges(ranges) {
    SetFilename(fileName);
}

bool TLingKovaRangesFileParser::Execute(TWdProgress*) {
    QFile file(Filename());
    // A file that cannot be opened counts as success and leaves the ranges as they were.
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QXmlStreamReader xml(&file);
    TWdRange* range = nullptr;
    TWdRangeElement* element = nullptr;
    // Open elements, lower-cased, with the language of each open form.
    QStringList open;
    QString lang;
    QString text;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString().toLower();
            const QXmlStreamAttributes attributes = xml.attributes();
            if (name == u"range") {
                // An id with no matching range leaves this null, so the elements inside it are
                // skipped.
                range = FRanges->GetRangeFromId(attributes.value(QLatin1String("id")).toString());
                element = nullptr;
            } else if (name == u"range-element" && range) {
                element = range->Add(attributes.value(QLatin1String("id")).toString());
                if (attributes.hasAttribute(QLatin1String("guid")))
                    element->SetGuid(
                        QUuid::fromString(u'{' + attributes.value(QLatin1String("guid")).toString() + u'}'));
                element->SetParentId(attributes.value(QLatin1String("parent")).toString());
            } else if (name == u"form") {
                lang = attributes.value(QLatin1String("lang")).toString();
            } else if (name == u"text") {
                text.clear();
            }
            open << name;
        } else if (token == QXmlStreamReader::Characters) {
            // The whole stack is searched, so text in markup nested inside a text element is kept:
            // "a", a span holding "b", then "c" gives "abc". The reader may also deliver one text
            // in several pieces, hence the appending.
            if (open.contains(u"text"_s))
                text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            // The closing name is popped first, leaving just its ancestors. For a text in a form
            // in a label, the last name is then "form" and the one before it "label"; the size
            // test guards both look-ups.
            const QString name = open.isEmpty() ? QString() : open.takeLast();
            const qsizetype n = open.size();
            if (name == u"text" && element && n >= 2 && open[n - 1] == u"form") {
                const QString& owner = open[n - 2];
                if (owner == u"label")
                    element->Labels().Add(lang, text);
                else if (owner == u"abbrev")
                    element->Abbreviations().Add(lang, text);
                else if (owner == u"description")
                    element->Descriptions().Add(lang, text);
            } else if (name == u"range-element") {
                element = nullptr;
            } else if (name == u"range") {
                range = nullptr;
                element = nullptr;
            }
        }
    }
    // The loop also ends on malformed XML. Elements added before the error stay in the ranges.
    if (xml.hasError()) {
        Errors() << u"Error reading XML file \"%1\":"_s.arg(Filename());
        Errors() << u"- "_s + xml.errorString();
        return false;
    }
    return true;
}
