/*
 * Loads the table of language codes from a tab-separated file or a JSON file and answers lookups
 * by code or by reference name. Both loaders start with Clear and pass their records to AddCode,
 * which owns the item in FList and indexes it by three-letter code in FByIso3. Macrolanguage
 * mappings come from a second file and are resolved through that index, so the codes have to be
 * loaded before the mappings. Lookups walk FList in file order and return the first match.
 */
#include "text/dictIsoLanguageCodesU.h"

#include "platform/platDataFolderU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <functional>

namespace {
// Both standard tables are UTF-8 with one record a line; the header line is skipped.
bool ReadTabLines(const QString& filename, const std::function<void(const QStringList&)>& onColumns) {
    // False means only that the file could not be opened; a file with no usable records still
    // returns true.
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A newline at the end of the file yields one last line with a single empty column, so
        // each callback checks the column count before it indexes.
        onColumns(line.split(QLatin1Char('\t')));
    }
    return true;
}

// Turns "iso-639-3.tab" into "iso-639-3-macrolanguages.tab"; a name without the ".tab" ending just
// gets the suffix appended.
QString MacroTableName(const QString& tableName) {
    QString name = tableName;
    if (name.endsWith(QStringLiteral(".tab"), Qt::CaseInsensitive))
        name.chop(4);
    return name + TWdIsoLanguageCodes::kMacroSuffix;
}

QString ProgramFolder() {
    return PlDataFolder();
}
} // namespace

// With Iso639_3 "cmn", no two-letter code and Macro1 "zh" the tag is "zh-cmn"; with Iso639_1 "en"
// and no macrolanguage it is "en".
QString TWdIsoLanguageCode::GetLanguageTag() const {
    const QString own = Iso639_1.isEmpty() ? Iso639_3 : Iso639_1;
    const QString macro = Macro1.isEmpty() ? Macro3 : Macro1;
    return macro.isEmpty() ? own : macro + QLatin1Char('-') + own;
}

TWdLanguageCodeSources TWdLanguageCodeSources::Defaults() {
    return {QDir(ProgramFolder()).filePath(QStringLiteral("Language Codes")),
            QStringLiteral("/usr/share/iso-codes/json/iso_639-3.json")};
}

void TWdIsoLanguageCodes::Clear() {
    FList.clear();
    FMacroMappings.clear();
    FByIso3.clear();
}

TWdIsoLanguageCode* TWdIsoLanguageCodes::AddCode(const QString& iso3, const QString& iso1,
                                                 const QString& refName) {
    auto code = std::make_unique<TWdIsoLanguageCode>();
    code->Iso639_3 = iso3;
    code->Iso639_1 = iso1;
    code->RefName = refName;
    FList.push_back(std::move(code));
    TWdIsoLanguageCode* added = FList.back().get();
    // The first record of a three-letter code keeps the index entry; a repeated one is still added
    // to FList.
    if (!FByIso3.contains(iso3))
        FByIso3.insert(iso3, added);
    return added;
}

bool TWdIsoLanguageCodes::LoadFromFile(const QString& filename) {
    Clear();
    const bool read = ReadTabLines(filename, [this](const QStringList& columns) {
        if (columns.size() > 6)
            AddCode(columns[0], columns[3], columns[6]);
    });
    // The result speaks for the code table alone: a missing macrolanguage table leaves the
    // languages unlinked but the load successful.
    if (read)
        LoadMacroLanguages(MacroTableName(filename));
    return read;
}

bool TWdIsoLanguageCodes::LoadFromIsoCodesJson(const QString& filename) {
    Clear();
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonArray languages = document.object().value(QStringLiteral("639-3")).toArray();
    for (const QJsonValue& value : languages) {
        const QJsonObject language = value.toObject();
        AddCode(language.value(QStringLiteral("alpha_3")).toString(),
                language.value(QStringLiteral("alpha_2")).toString(),
                language.value(QStringLiteral("name")).toString());
    }
    // Malformed JSON or a missing "639-3" array yields no languages, so it is reported as a
    // failure just like an unreadable file.
    return !FList.empty();
}

// The mapping is recorded even when one of its codes is unknown; the link is made only when both
// languages are in FByIso3.
void TWdIsoLanguageCodes::AddMacroMapping(const QString& macroCode, const QString& iso3) {
    FMacroMappings.push_back(
        std::make_unique<TWdIsoMacroLanguageMapping>(TWdIsoMacroLanguageMapping{macroCode, iso3}));
    TWdIsoLanguageCode* macro = FByIso3.value(macroCode);
    TWdIsoLanguageCode* member = FByIso3.value(iso3);
    if (!macro || !member)
        return;
    member->Macro1 = macro->Iso639_1;
    member->Macro3 = macro->Iso639_3;
}

bool TWdIsoLanguageCodes::LoadMacroLanguages(const QString& filename) {
    return ReadTabLines(filename, [this](const QStringList& columns) {
        if (columns.size() > 2)
            AddMacroMapping(columns[0], columns[1]);
    });
}

bool TWdIsoLanguageCodes::Load(const TWdLanguageCodeSources& sources) {
    const QDir folder(sources.LanguageCodesDir);
    const QString table = folder.filePath(kTableFileName);
    if (QFileInfo::exists(table))
        return LoadFromFile(table);
    if (!LoadFromIsoCodesJson(sources.IsoCodesJsonFile))
        return false;
    // The JSON table has no macrolanguages, so they are read from the folder even though its code
    // table is absent. Their absence does not fail the load.
    LoadMacroLanguages(MacroTableName(table));
    return true;
}

const TWdIsoLanguageCode* TWdIsoLanguageCodes::FindByCode(const QString& code) const {
    // Most languages have no two-letter code, so an empty code would match nearly anything.
    if (code.isEmpty())
        return nullptr;
    for (const auto& item : FList)
        if (item->Iso639_3.compare(code, Qt::CaseInsensitive) == 0 ||
            item->Iso639_1.compare(code, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

QString TWdIsoLanguageCodes::GetLanguageNameFromCode(const QString& code) const {
    const TWdIsoLanguageCode* item = FindByCode(code);
    return item ? item->RefName : QString();
}

QString TWdIsoLanguageCodes::GetCodeFromLanguageName(const QString& name) const {
    // Returns the full tag, not the bare code, so a member of a macrolanguage comes back with its
    // prefix.
    for (const auto& item : FList)
        if (item->RefName.compare(name, Qt::CaseInsensitive) == 0)
            return item->GetLanguageTag();
    return {};
}
