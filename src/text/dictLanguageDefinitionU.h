#pragma once

#include "text/dictDisplayNamesU.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <memory>
#include <vector>

class QXmlStreamReader;
class TWdProgress;

/// What a language definition file of the linguistic database suite says about a writing system:
/// direction, ICU locale, names, collation rules and fonts.
class TWdLanguageDefinition {
public:
    Qt::LayoutDirection TextDirection = Qt::LeftToRight;
    QString Locale;
    TWdDisplayNames Abbreviations; ///< per writing-system code
    TWdDisplayNames Descriptions;
    TWdDisplayNames Names;
    QStringList Rules;
    QString DefaultFont;
    QString DefaultHeadingFont;
    QString DefaultPublicationFont;
};

/// Reads one language definition file into a definition. Problems go into `Errors()`.
class TWdLangDefinitionFileParser {
public:
    TWdLangDefinitionFileParser(const QString& filename, TWdLanguageDefinition* langDef)
        : FFilename(filename), FLangDef(langDef) {}

    /// Reads the file; false when it could not be read as XML.
    bool Execute(TWdProgress* progress = nullptr);
    const QStringList& Errors() const { return FErrors; }
    QString Filename() const { return FFilename; }

private:
    void StartElement(QXmlStreamReader& xml);
    void EndElement(QXmlStreamReader& xml);
    QString Parent() const;
    void AddReadError(const QString& message);

    QString FFilename;
    QStringList FErrors;
    TWdLanguageDefinition* FLangDef;
    QStringList FElements; ///< open elements, lower-cased, innermost last
    QString FText;
    QString FWs; ///< writing-system code of the open `auni` element
};

/// The language definitions found in a folder.
class TWdLanguageDefinitions {
public:
    /// Reads every "*.xml" file of `dir` (of `DefaultFolder` when empty); definitions without a locale
    /// are dropped. Returns the number of definitions kept.
    int ReadFromFolder(const QString& dir = QString());
    /// The first definition whose locale is `locale`, ignoring case; null when none.
    const TWdLanguageDefinition* GetFromLocale(const QString& locale) const;

    int Count() const { return static_cast<int>(FList.size()); }
    const TWdLanguageDefinition& Item(int i) const { return *FList[static_cast<size_t>(i)]; }
    void Clear() { FList.clear(); }
    /// Messages of the files that could not be read.
    const QStringList& Errors() const { return FErrors; }

    /// Where the suite keeps its definitions on this machine; none by default.
    QString DefaultFolder;

private:
    std::vector<std::unique_ptr<TWdLanguageDefinition>> FList;
    QStringList FErrors;
};
