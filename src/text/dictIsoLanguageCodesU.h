#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

/// One language of the ISO 639-3 code table.
class TWdIsoLanguageCode {
public:
    QString Iso639_1; ///< two-letter code, often empty
    QString Iso639_3;
    QString RefName;
    QString Macro3; ///< three-letter code of the macrolanguage it belongs to
    QString Macro1; ///< two-letter code of that macrolanguage

    /// The code a writing system is given: the shortest own code, prefixed by the macrolanguage's shortest
    /// code and a hyphen when the language belongs to one.
    QString GetLanguageTag() const;
};

/// An individual language that belongs to a macrolanguage.
struct TWdIsoMacroLanguageMapping {
    QString MacroCode;
    QString Iso639_3;
};

/// Where the code table comes from. A table file in the "Language Codes" folder wins; otherwise the
/// table of the system's iso-codes package is read, with the macrolanguage table of the folder.
struct TWdLanguageCodeSources {
    QString LanguageCodesDir;
    QString IsoCodesJsonFile;

    /// "Language Codes" in the data folder, and the iso-codes package's usual place.
    static TWdLanguageCodeSources Defaults();
};

/// The ISO 639-3 language codes with their macrolanguages; offers names for codes and codes for names.
/// An empty table is normal when no table is installed: callers then offer no suggestions.
class TWdIsoLanguageCodes {
public:
    static inline const QString kTableFileName = QStringLiteral("iso-639-3.tab");
    static inline const QString kMacroSuffix = QStringLiteral("-macrolanguages.tab");

    /// Reads the tab-separated table and the macrolanguage table beside it (same name with
    /// "-macrolanguages.tab" in place of ".tab"). False when the table file cannot be read.
    bool LoadFromFile(const QString& filename);
    /// Reads the JSON code table of the iso-codes package; it carries no macrolanguages.
    bool LoadFromIsoCodesJson(const QString& filename);
    /// Reads a macrolanguage table into the mappings and links its members to their macrolanguage.
    bool LoadMacroLanguages(const QString& filename);
    /// Takes the table file of the folder when there is one, else the JSON table and the folder's
    /// macrolanguage table.
    bool Load(const TWdLanguageCodeSources& sources);
    void Clear();

    int Count() const { return static_cast<int>(FList.size()); }
    const TWdIsoLanguageCode& Item(int i) const { return *FList[static_cast<size_t>(i)]; }
    int MacroMappingCount() const { return static_cast<int>(FMacroMappings.size()); }
    const TWdIsoMacroLanguageMapping& MacroMapping(int i) const {
        return *FMacroMappings[static_cast<size_t>(i)];
    }

    /// The first language whose three- or two-letter code is `code`, ignoring case.
    const TWdIsoLanguageCode* FindByCode(const QString& code) const;
    QString GetLanguageNameFromCode(const QString& code) const;
    /// The language tag of the first language whose reference name is `name`, ignoring case.
    QString GetCodeFromLanguageName(const QString& name) const;

private:
    TWdIsoLanguageCode* AddCode(const QString& iso3, const QString& iso1, const QString& refName);
    void AddMacroMapping(const QString& macroCode, const QString& iso3);

    std::vector<std::unique_ptr<TWdIsoLanguageCode>> FList;
    std::vector<std::unique_ptr<TWdIsoMacroLanguageMapping>> FMacroMappings;
    /// Three-letter code to item, so that linking hundreds of mappings stays linear.
    QHash<QString, TWdIsoLanguageCode*> FByIso3;
};
