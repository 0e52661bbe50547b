/*
 * Stores the text that ends inside a Kova element in the entry, sense, example or range element
 * being built. TextEnded looks at the parent element: text directly in a gloss, definition or
 * reversal goes to the sense, while text in a form goes to FormTextEnded, which chooses by the
 * element around the form. The methods share FInfo, which holds the current objects and the main
 * language code. A lexical-unit text sets that code while it is empty, and citation forms are
 * compared with it, so the lexical unit has to be read first.
 */
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictLexiconU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "files/dictKovaFileParserU.h"
#include "files/dictKovaValuesU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

using namespace Qt::StringLiterals;

void TWdKovaFileParser::TextEnded(const QString& text) {
    const TFrame* parent = Parent();
    if (!parent)
        return;
    const QString& p = parent->Lower;
    if (p == u"form") {
        const TFrame* grandparent = Parent(2);
        // FormTextEnded dereferences Parent(2) for fields and notes without a check of its own, so
        // it relies on this one.
        if (grandparent)
            FormTextEnded(text, parent->Attr("lang"), grandparent->Lower);
        return;
    }
    TWdSense* sense = FInfo.Sense;
    if (p == u"gloss") {
        TWdWritingSystem* ws = FindOrAddGlossLanguage(parent->Attr("lang"));
        if (!ws || !sense)
            return;
        // Glosses of one language are joined within a sense: "dog" followed by "hound" gives "dog
        // ; hound".
        const QString old = sense->Gloss().Texts(ws);
        sense->Gloss().SetTexts(ws, old.isEmpty() ? text : old + u" ; "_s + text);
    } else if (p == u"definition") {
        TWdWritingSystem* ws = FindOrAddGlossLanguage(parent->Attr("lang"));
        // Unlike a gloss, a later definition in the same language replaces the earlier one.
        if (ws && sense)
            sense->Definition().SetTexts(ws, text);
    } else if (p == u"reversal") {
        ReversalText(text, FindOrAddGlossLanguage(parent->Attr("lang")));
    }
}

void TWdKovaFileParser::FormTextEnded(const QString& text, const QString& lang, const QString& grandparent) {
    const QString& g = grandparent;
    TWdFieldObjects* list = nullptr;
    if (g == u"lexical-unit" || g == u"lex") {
        LexicalUnitText(text, lang);
    } else if (g == u"citation") {
        CitationText(text, lang);
    } else if (g == u"definition") {
        TWdWritingSystem* ws = FindOrAddGlossLanguage(lang);
        // An empty form is skipped so that it does not wipe a definition already stored.
        if (ws && FInfo.Sense && !text.isEmpty())
            FInfo.Sense->Definition().SetTexts(ws, text);
    } else if (g == u"example") {
        if (FInfo.Example) {
            // An example's form may name a recording: "run.mp3" becomes the sound, "The dog ran"
            // the text.
            if (IsKovaSoundFilename(text))
                FInfo.Example->SetSound(text);
            else
                FInfo.Example->SetText(text);
        }
    } else if (g == u"etymology") {
        // The list is asked for only in the branches that need it; without one the text is
        // dropped.
        if ((list = FieldList()))
            list->AddEtymology(text);
    } else if (g == u"field") {
        FieldText(text, lang, *Parent(2));
    } else if (g == u"label" || g == u"abbrev" || g == u"description") {
        if (TWdRangeElement* element = FInfo.RangeElement) {
            // A reference, so that the name is added to the range element's own list and not to a
            // copy.
            TWdDisplayNames& names = g == u"label"    ? element->Labels()
                                     : g == u"abbrev" ? element->Abbreviations()
                                                      : element->Descriptions();
            names.Add(lang, text);
        }
    } else if (g == u"reversal") {
        ReversalText(text, FindOrAddGlossLanguage(lang));
    } else if (g == u"translation") {
        TWdWritingSystem* ws = FindOrAddGlossLanguage(lang);
        if (FInfo.Example && ws)
            FInfo.Example->Translations().SetTexts(ws, text);
    } else if (g == u"note") {
        NoteText(text, lang, *Parent(2));
    } else if (g == u"pronunciation") {
        if ((list = FieldList()))
            list->AddPhoneticForm(text);
    } else if (g == u"variant") {
        if ((list = FieldList()))
            list->AddVariant(text);
    }
}

void TWdKovaFileParser::TakeMainLanguageFrom(const QString& code, const QString& written) {
    // Set before the early return, so a non-empty code is settled even when the dictionary has no
    // main writing system.
    FInfo.MainLanguageCode = code;
    TWdWritingSystem* main = Dictionary()->Language();
    if (!main)
        return;
    QString name = GetDialectName(code);
    // The ISO name is a second choice, looked up only for codes of up to three characters and when
    // the writing system has no ISO code yet: "deu" qualifies, "de-at" does not.
    if (name.isEmpty() && main->ISOLangCode().isEmpty() && code.size() <= 3)
        name = IsoLanguageName(code);
    if (!name.isEmpty()) {
        main->SetCode(code);
        main->DisplayNames().Add(u"en"_s, name);
    }
    // Runs before the fallback below, so any name or code it sets is seen there.
    if (FIsFirstTime)
        ApplyLanguageDefinition(main);
    // With neither a name nor an ISO code, the language is named by its code as the file writes
    // it, while the code itself is stored in lower case.
    if (main->DisplayNames().Count() == 0 && main->ISOLangCode().isEmpty()) {
        main->SetCode(code);
        main->DisplayNames().Add(u"en"_s, written);
    }
}

void TWdKovaFileParser::LexicalUnitText(const QString& text, const QString& lang) {
    const QString code = lang.toLower();
    // Has to come before the comparison below: the text that settles the main language then
    // matches it and becomes the lexical name.
    if (FInfo.MainLanguageCode.isEmpty())
        TakeMainLanguageFrom(code, lang);
    TWdEntry* entry = FInfo.Entry;
    if (!entry)
        return;
    if (code == FInfo.MainLanguageCode) {
        entry->SetLexicalName(text);
        // The form is read back from the entry, so the name must be set first.
        Dictionary()->FileAffix(entry->LexicalName(), true);
    } else if (IsKovaSoundFilename(text)) {
        // Only forms in other languages are tested for a sound file; a main-language text ending
        // in ".wav" stays the lexical name.
        entry->SetSoundFileName(text);
    } else if (TWdWritingSystem* ws = FindOrAddAltLanguage(code)) {
        entry->Names().Add(ws, text);
    }
}

void TWdKovaFileParser::CitationText(const QString& text, const QString& lang) {
    const QString code = lang.toLower();
    TWdEntry* entry = FInfo.Entry;
    if (!entry)
        return;
    // A citation never settles the main language; one in another language is kept as an
    // alternative form under its own writing system.
    if (code != FInfo.MainLanguageCode) {
        if (TWdWritingSystem* ws = FindOrAddAltLanguage(code))
            entry->Names().AddCitationForm(ws, text);
        return;
    }
    entry->SetCitationForm(text);
    // A main-language citation form also changes how the main writing system selects its
    // alphabetical form, but only while FIsFirstTime is set, so a setting made later is kept.
    if (FIsFirstTime)
        if (TWdWritingSystem* main = Dictionary()->Language())
            main->SetAlphaSelect(TLingAlphaSelect::asLexicalCitationForm);
}

void TWdKovaFileParser::ReversalText(const QString& text, TWdWritingSystem* ws) {
    TWdSense* sense = FInfo.Sense;
    if (!ws || !sense)
        return;
    TWdLangTextList& reversal = sense->Reversal();
    // A lone asterisk replaces the texts collected so far instead of being joined to them.
    if (text == u"*") {
        reversal.SetTexts(ws, text);
        return;
    }
    // Underscores stand for spaces: "big_dog" after "cat" gives "cat; big dog".
    const QString value = QString(text).replace(u'_', u' ');
    const QString old = reversal.Texts(ws);
    reversal.SetTexts(ws, old.isEmpty() ? value : old + u"; "_s + value);
}

void TWdKovaFileParser::FieldText(const QString& text, const QString& lang, const TFrame& field) {
    const QString type = field.Attr("type");
    if (type.isEmpty())
        return;
    TWdWritingSystem* ws = FindOrAddGlossLanguage(lang);
    TWdFieldObjects* list = FieldList();
    if (!ws || !list)
        return;
    TWdLexicon& dict = *Dictionary();
    // The built-in types are tested before the custom ones, so a custom field of the same type
    // name cannot take their texts.
    if (TWdCustomFieldSettings::IsScientificNameType(type)) {
        list->AddScientificName(text);
    } else if (TWdCustomFieldSettings::IsLiteralMeaningType(type)) {
        list->AddLiteralMeaning(ws, text);
        dict.FieldUsageInfo().AddWritingSystemUsed(TWdFieldType::wdLiteralMeaning, ws);
    } else if (dict.Settings().CustomFieldSettings().IsEnabled(type)) {
        list->AddCustomField(type, ws, text);
        dict.FieldUsageInfo().AddUsedCustomField(type);
        // Looks at the object AddCustomField has just left last in the list, so it must follow
        // that call. More than one text in it marks the whole type as multilingual.
        if (const auto* custom = dynamic_cast<const TWdCustomField*>(list->GetLast());
            custom && custom->Count() > 1)
            dict.Settings().CustomFieldSettings().Find(type)->SetIsMultiLingual(true);
    }
}

void TWdKovaFileParser::NoteText(const QString& text, const QString& lang, const TFrame& note) {
    static const QStringList tagged = {u"anthropology"_s, u"discourse"_s, u"grammar"_s,
                                       u"phonology"_s,    u"questions"_s, u"sociolinguistics"_s};
    const QString type = note.Attr("type").toLower();
    // A note without a language is still stored, with a null writing system, whereas FieldText
    // drops a text that has none.
    TWdWritingSystem* ws = lang.isEmpty() ? nullptr : FindOrAddGlossLanguage(lang);
    TWdFieldObjects* list = FieldList();
    if (!list)
        return;
    TWdFieldUsageInfo& usage = Dictionary()->FieldUsageInfo();
    if (type == u"encyclopedic") {
        list->AddEncyclopedicInfo(ws, text);
    } else if (TWdCustomFieldSettings::IsScientificNameType(type)) {
        list->AddScientificName(text);
    } else if (TWdCustomFieldSettings::IsLiteralMeaningType(type)) {
        list->AddLiteralMeaning(ws, text);
        usage.AddWritingSystemUsed(TWdFieldType::wdLiteralMeaning, ws);
    } else if (type == u"bibliography") {
        list->AddBibliography(ws, text);
    } else if (type == u"restrictions") {
        list->AddRestrictions(ws, text);
        usage.AddWritingSystemUsed(TWdFieldType::wdRestrictions, ws);
    } else {
        // The type is already in lower case, so "Grammar" is filed as "grammar"; an unlisted or
        // missing type is filed as "general".
        const QString tag = tagged.contains(type) ? type : u"general"_s;
        list->AddNotes(tag, text);
        usage.AddUsedNote(tag);
    }
}
