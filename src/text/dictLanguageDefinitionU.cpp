/*
 * Reads XML language definition files into definition objects and keeps those that name a locale.
 * Execute pulls tokens from the stream reader and hands element starts and ends to two handlers,
 * which share the stack of open elements, the text gathered so far and the current writing-system
 * code. A value is recognised by its element name together with its parent's name, and it is
 * stored when the element closes. ReadFromFolder uses a fresh parser for each file and collects
 * the error messages of them all.
 */
#include "text/dictLanguageDefinitionU.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace {
// The configuration file's boolean: generous about what counts as true.
bool IsConfigTrue(const QString& value) {
    // Anything else, an empty or missing value included, counts as false.
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("y") ||
           v == QLatin1String("1");
}

// Blank lines are dropped and a carriage return left by Windows line ends is removed, so each
// entry is one rule.
QStringList RuleLines(const QString& text) {
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}
} // namespace

// Both handlers call this while the current element is still on the stack, so the parent is the
// last entry but one; the root element has an empty parent.
QString TWdLangDefinitionFileParser::Parent() const {
    return FElements.size() >= 2 ? FElements[FElements.size() - 2] : QString();
}

void TWdLangDefinitionFileParser::AddReadError(const QString& message) {
    FErrors.append(QStringLiteral("Error reading XML file \"") + FFilename + QStringLiteral("\":"));
    FErrors.append(QStringLiteral("- ") + message);
}

void TWdLangDefinitionFileParser::StartElement(QXmlStreamReader& xml) {
    FElements.append(xml.name().toString().toLower());
    // Text is cleared at every start and end tag, so an element's value is only the text directly
    // before its own end tag, without the white space between sibling elements.
    FText.clear();
    const QString& name = FElements.last();
    // The direction sits in an attribute, so it is taken at the start tag; the other values wait
    // for the end tag.
    if (name == QLatin1String("boolean") && Parent() == QLatin1String("righttoleft24"))
        FLangDef->TextDirection = IsConfigTrue(xml.attributes().value(QStringLiteral("val")).toString())
                                      ? Qt::RightToLeft
                                      : Qt::LeftToRight;
    else if (name == QLatin1String("auni"))
        FWs = xml.attributes().value(QStringLiteral("ws")).toString();
}

void TWdLangDefinitionFileParser::EndElement(QXmlStreamReader&) {
    // A copy, not a reference, because the entry is removed from the stack below.
    const QString name = FElements.last();
    const QString parent = Parent();
    const QString text = FText.trimmed();
    if (name == QLatin1String("uni")) {
        if (parent == QLatin1String("iculocale24"))
            FLangDef->Locale = text;
        else if (parent == QLatin1String("defaultserif24"))
            FLangDef->DefaultFont = text;
        else if (parent == QLatin1String("defaultsansserif24"))
            FLangDef->DefaultHeadingFont = text;
        else if (parent == QLatin1String("defaultbodyfont24"))
            FLangDef->DefaultPublicationFont = text;
        else if (parent == QLatin1String("icurules30"))
            FLangDef->Rules = RuleLines(text);
    } else if (name == QLatin1String("auni") && !FWs.isEmpty()) {
        // Text without a "ws" attribute has no key to be filed under and is skipped.
        if (parent == QLatin1String("name24"))
            FLangDef->Names.Add(FWs, text);
        else if (parent == QLatin1String("abbr24"))
            FLangDef->Abbreviations.Add(FWs, text);
    }
    FElements.removeLast();
    FText.clear();
}

bool TWdLangDefinitionFileParser::Execute(TWdProgress*) {
    QFile file(FFilename);
    if (!file.open(QIODevice::ReadOnly)) {
        AddReadError(file.errorString());
        return false;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            StartElement(xml);
            break;
        case QXmlStreamReader::EndElement:
            EndElement(xml);
            break;
        case QXmlStreamReader::Characters:
            // The reader may deliver one run of text in several pieces, so they are appended.
            FText += xml.text();
            break;
        default:
            break;
        }
    }
    // A syntax error also ends the loop. Whatever was stored before it stays in the definition.
    if (xml.hasError()) {
        AddReadError(xml.errorString());
        return false;
    }
    return true;
}

// New definitions are added behind those already held, and the returned count covers both. A
// missing folder changes nothing.
int TWdLanguageDefinitions::ReadFromFolder(const QString& dir) {
    const QString path = dir.isEmpty() ? DefaultFolder : dir;
    const QDir folder(path);
    if (path.isEmpty() || !folder.exists())
        return Count();
    const QStringList files =
        folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        auto definition = std::make_unique<TWdLanguageDefinition>();
        TWdLangDefinitionFileParser parser(folder.filePath(name), definition.get());
        parser.Execute();
        FErrors.append(parser.Errors());
        // The test is on the locale and not on the result of Execute, so a file that breaks off
        // after its locale is still kept, with its error recorded.
        if (!definition->Locale.isEmpty())
            FList.push_back(std::move(definition));
    }
    return Count();
}

const TWdLanguageDefinition* TWdLanguageDefinitions::GetFromLocale(const QString& locale) const {
    for (const auto& definition : FList)
        if (definition->Locale.compare(locale, Qt::CaseInsensitive) == 0)
            return definition.get();
    return nullptr;
}
