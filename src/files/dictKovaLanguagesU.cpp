/*
 * Finds or creates a writing system for a language code and fits a new one out with a font, sort
 * rules, text direction and names. The two FindOrAdd methods first ask the settings for a system
 * matching the code and return it unchanged; otherwise they choose a name, add the system, set its
 * code and apply a definition looked up by that code. Names come from the dialect range, the ISO
 * table or the code itself. The ISO table is shared by the whole run, while the definitions belong
 * to one parser; both are loaded on first use.
 */
#include "core/dictCategoryU.h"
#include "core/dictIndexesU.h"
#include "core/dictLexiconU.h"
#include "core/dictSettingsU.h"
#include "files/dictKovaFileParserU.h"
#include "style/dictFormatsU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictIsoLanguageCodesU.h"
#include "text/dictLanguageDefinitionU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QCoreApplication>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
/// The code table is the same for every lexicon of a run: read once.
const TWdIsoLanguageCodes& IsoCodes() {
    // A function-local static, so the lambda runs on the first call only and the returned
    // reference stays valid for later callers.
    static const std::unique_ptr<TWdIsoLanguageCodes> codes = [] {
        auto table = std::make_unique<TWdIsoLanguageCodes>();
        table->Load(TWdLanguageCodeSources::Defaults());
        return table;
    }();
    return *codes;
}

// The lookup keeps a writing system from getting a second language index, which matters when a
// gloss language turns out to be a system that already existed.
void AddIndexFor(TWdLexicon& dict, TWdWritingSystem* ws) {
    if (!dict.Indexes().FindIndex(TWdIndexType::idxLanguage, ws))
        dict.Indexes().AddIndex(TWdIndexType::idxLanguage, ws);
}
} // namespace

QString TWdKovaFileParser::IsoLanguageName(const QString& code) const {
    return IsoCodes().GetLanguageNameFromCode(code);
}

QString TWdKovaFileParser::GetDialectName(const QString& code) const {
    if (const TWdRange* dialects = Dictionary()->Settings().Ranges().GetRangeFromId(u"dialect"_s)) {
        for (int i = 0; i < dialects->Count(); ++i) {
            const TWdRangeElement* element = dialects->Items(i);
            // An element with a matching id but no label is passed over and the search goes on.
            // Case is ignored here, unlike in the fallback below.
            if (element->Id().compare(code, Qt::CaseInsensitive) == 0 && element->Labels().Count() > 0)
                return element->Labels().FirstText();
        }
    }
    // An empty result tells the callers to pick a name themselves.
    return code == u"en-fonipa" ? u"IPA"_s : QString();
}

TWdWritingSystem* TWdKovaFileParser::FindOrAddAltLanguage(const QString& code) {
    if (code.isEmpty())
        return nullptr;
    TWdLexiconConfig& settings = Dictionary()->Settings();
    if (TWdWritingSystem* ws = settings.WritingSystems().GetLanguageFromName(code))
        return ws;
    const TWdWritingSystem* main = settings.GetLanguage();
    QString name = GetDialectName(code);
    if (name.isEmpty()) {
        // With a main language coded "fr" whose first display name is "French", the code
        // "fr-fonipa" gives "French (IPA)". A code that fits neither this pattern nor a dialect
        // serves as its own name.
        if (main && code == main->ISOLangCode() + u"-fonipa"_s && main->DisplayNames().Count() > 0)
            name = main->DisplayNames().FirstText() + u' ' +
                   QCoreApplication::translate("TWdKovaFileParser", "(IPA)");
        else
            name = code;
    }
    TWdWritingSystem* ws = settings.AddAltLanguage(name);
    // The code has to be set before the definition is applied, since the definition is found
    // through it.
    ws->SetCode(code);
    ApplyLanguageDefinition(ws);
    AddIndexFor(*Dictionary(), ws);
    return ws;
}

TWdWritingSystem* TWdKovaFileParser::FindOrAddGlossLanguage(const QString& code) {
    if (code.isEmpty())
        return nullptr;
    TWdLexiconConfig& settings = Dictionary()->Settings();
    TWdWritingSystems& systems = settings.WritingSystems();
    if (TWdWritingSystem* ws = systems.GetLanguageFromName(code))
        return ws;
    TWdWritingSystem* ws = nullptr;
    const QString dialect = GetDialectName(code);
    // Only codes of two or three characters go to the ISO table: "pt" is looked up, while "pt-BR"
    // has five and falls through to its dialect label or to the code itself.
    const QString isoName = code.size() == 2 || code.size() == 3 ? IsoLanguageName(code) : QString();
    if (!dialect.isEmpty()) {
        ws = settings.AddGlossLanguage(dialect);
    } else if (!isoName.isEmpty()) {
        // A system already bearing the ISO name is taken over and given this code, so that no
        // second one of the same name is added.
        ws = systems.GetLanguageFromName(isoName);
        if (!ws)
            ws = settings.AddGlossLanguage(isoName);
    } else {
        ws = settings.AddGlossLanguage(code);
    }
    // A system taken over by name keeps the type it has; only an untyped one becomes a gloss
    // language.
    if (ws->LanguageType() == TWdWritingSystemType::ltNone)
        ws->SetLanguageType(TWdWritingSystemType::ltGloss);
    ws->SetCode(code);
    ApplyLanguageDefinition(ws);
    ws->LoadDefaultCaseAndSortOrderIfBlank();
    ws->SetIsIndexed(true);
    AddIndexFor(*Dictionary(), ws);
    return ws;
}

const TWdLanguageDefinitions& TWdKovaFileParser::LanguageDefinitions() {
    if (!FLanguageDefinitions) {
        FLanguageDefinitions = std::make_unique<TWdLanguageDefinitions>();
        FLanguageDefinitions->ReadFromFolder();
    }
    return *FLanguageDefinitions;
}

void TWdKovaFileParser::ApplyLanguageDefinition(TWdWritingSystem* ws) {
    // Set before the early return, so a language without a definition still sorts by its ICU
    // locale. Custom rules replace this style further down only when the definition has some.
    ws->Sorting().SetSortingStyle(TMzWritingSystemSortingStyle::ssIcuLocale);
    const TWdLanguageDefinition* definition = LanguageDefinitions().GetFromLocale(ws->GetCode());
    if (!definition)
        return;
    // The formats are touched only when the font really changes; a blank font in the definition
    // leaves both as they are.
    if (!definition->DefaultFont.isEmpty() && ws->GetDefaultFontName() != definition->DefaultFont) {
        ws->SetDefaultFontName(definition->DefaultFont);
        Dictionary()->Settings().Formats().ChangeDefaultFontName(ws, definition->DefaultFont);
    }
    if (!definition->Rules.isEmpty()) {
        ws->Sorting().SetSortingStyle(TMzWritingSystemSortingStyle::ssIcuCustomRules);
        ws->Sorting().SetRules(definition->Rules);
    }
    ws->SetTextDirection(definition->TextDirection);
    for (int i = 0; i < definition->Names.Count(); ++i)
        ws->DisplayNames().Add(definition->Names.Item(i).Lang, definition->Names.Item(i).DisplayName);
    for (int i = 0; i < definition->Abbreviations.Count(); ++i)
        ws->Abbreviations().Add(definition->Abbreviations.Item(i).Lang,
                                definition->Abbreviations.Item(i).DisplayName);
}
