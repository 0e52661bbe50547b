/*
 * These tests cover the list of field markers that ties the codes in a lexicon to field types and
 * languages. Most start from three writing systems and an empty list, fill it by hand or with the
 * default markers, and then look markers up by code or by type and language. Markers are tied to a
 * language by its name, which is why renaming, removing and copying get tests of their own. The
 * rest covers type descriptions, display names, wizard groups, custom fields and the record of
 * used fields.
 */
#include "core/dictFieldTypesU.h"
#include "core/dictMarkersU.h"
#include "text/dictWritingSystemsU.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace Qt::StringLiterals;
using enum TWdMarkerType;
using WT = TWdWritingSystemType;

namespace {
// A vernacular main language with English ("e") and French ("n") as gloss languages.
struct TMarkersFixture : ::testing::Test {
    // Members are initialised in the order declared, and the three languages are created inside
    // this list, so it has to stay first.
    TWdWritingSystems Languages;
    TWdWritingSystem* Main = AddMain();
    TWdWritingSystem* English = Languages.AddByName(u"English"_s);
    TWdWritingSystem* French = Languages.AddByName(u"French"_s);
    TWdMarkers Markers;

    // The main language is added before the gloss languages and gets its display name at once,
    // since markers made for it are matched by that name.
    TWdWritingSystem* AddMain() {
        TWdWritingSystem* ws = Languages.Add();
        ws->SetLanguageType(WT::ltLexiconMain);
        ws->DisplayNames().Add(u"en"_s, u"Tamelu"_s);
        return ws;
    }

    // "<missing>" separates a marker that does not exist from one that exists with an empty code,
    // a difference the tests on languages without a marker character rely on.
    QString Code(TWdMarkerType type, const TWdWritingSystem* ws) const {
        const TWdMarker* marker = Markers.FindMarkerOfType(type, ws);
        return marker ? marker->SfmCodesCommaSeparated() : u"<missing>"_s;
    }
};
} // namespace

TEST_F(TMarkersFixture, CodesAreSplitAtCommasAndFoundIgnoringCase) {
    // The space after the comma is not part of the second code.
    TWdMarker* gloss = Markers.Add(sfmGloss, u"ge, gn"_s, English);
    Markers.Add(sfmGloss, u"gx"_s);
    EXPECT_EQ(gloss->SfmCodes(), (QStringList{u"ge"_s, u"gn"_s}));
    EXPECT_EQ(gloss->FirstSfmCode(), u"ge"_s);
    EXPECT_EQ(gloss->LanguageName(), u"English"_s);
    EXPECT_EQ(Markers.GetMarkerFromSfmCode(u"GN"_s), gloss);
    // A code has to match as a whole, so "g" does not find "ge".
    EXPECT_EQ(Markers.GetMarkerFromSfmCode(u"g"_s), nullptr);

    // A language-bound look-up never falls back on a neutral marker, nor the other way round.
    EXPECT_EQ(Markers.FindMarkerOfType(sfmGloss, nullptr)->FirstSfmCode(), u"gx"_s);
    EXPECT_EQ(Markers.FindMarkerOfType(sfmGloss, French), nullptr);
    // Without a language argument, the look-up takes the first marker of the type whatever its
    // language, here "ge". An explicit null asks for the neutral marker, "gx".
    EXPECT_EQ(Markers.GetSfmCodeFromMarkerType(sfmGloss), u"ge"_s);
    EXPECT_EQ(Markers.GetSfmCodeFromMarkerType(sfmGloss, nullptr), u"gx"_s);
    // An English gloss already exists, so nothing is added and null is returned, even though the
    // code offered is new.
    EXPECT_EQ(Markers.AddMarkerIfDoesNotExist(sfmGloss, English, u"zz"_s), nullptr);

    gloss->SetSfmCodesCommaSeparated(u" x y "_s); // without a comma the text is the code as it is
    EXPECT_EQ(gloss->SfmCodes(), QStringList{u" x y "_s});
    // A type description that is not recognised gives null instead of a marker of no type.
    EXPECT_EQ(Markers.Add(u"Flavour"_s, u"fl"_s, nullptr), nullptr);
    EXPECT_EQ(Markers.Add(u"crossreference"_s, u"cf"_s, nullptr)->MarkerType(), sfmCrossRef);
}

TEST(MarkerTypesTest, EveryDescriptionFindsItsTypeAndOlderNamesStillWork) {
    const auto& list = MarkerTypesInListOrder();
    // The list and the set built from it have the same size, so no type is listed twice.
    EXPECT_EQ(list.size(), 71u);
    EXPECT_EQ(std::set<TWdMarkerType>(list.begin(), list.end()).size(), 71u);
    for (TWdMarkerType type : list) {
        const QString description = GetMarkerTypeDescription(type);
        EXPECT_EQ(TWdMarkers::GetMarkerTypeFromDescription(description), type) << description.toStdString();
        // Case and spaces do not count when a description is looked up, so the same text in
        // capitals and without spaces must lead back to its type.
        EXPECT_EQ(TWdMarkers::GetMarkerTypeFromDescription(description.toUpper().remove(u' ')), type);
    }
    // Besides current descriptions, some alternative names are accepted. An empty text and a near
    // miss such as "Lexemes" give sfmNone, so there is no matching by beginnings.
    const std::pair<QString, TWdMarkerType> cases[] = {
        {u"partofspeech"_s, sfmPartOfSpeech},
        {u"Example Sound"_s, sfmContextSound},
        {u"Sound"_s, sfmSound},
        {u"Only/Restrictions"_s, sfmRestrictions},
        {QString(), sfmNone},
        {u"Lexemes"_s, sfmNone},
    };
    for (const auto& [text, type] : cases)
        EXPECT_EQ(TWdMarkers::GetMarkerTypeFromDescription(text), type) << text.toStdString();
    EXPECT_EQ(GetMarkerTypeDescription(sfmNone), QString());
}

TEST_F(TMarkersFixture, DefaultMarkersOnAnEmptyList) {
    Markers.AddDefaultMarkers(Main, Languages);
    // Many codes are a stem plus the language's marker character: "g" with "e", "n" or "v" gives
    // ge, gn or gv. Some break the pattern, such as "ps" for English, or "lt" for English beside
    // "ltn" for French. A null language stands for markers that belong to no language.
    const struct {
        TWdMarkerType type;
        const TWdWritingSystem* ws;
        QString code;
    } cases[] = {
        {sfmLexeme, nullptr, u"lx"_s},
        {sfmPartOfSpeech, English, u"ps"_s},
        {sfmPartOfSpeech, French, u"pn"_s},
        {sfmGloss, English, u"ge"_s},
        {sfmGloss, Main, u"gv"_s},
        {sfmDefinition, English, u"de"_s},
        {sfmDefinition, Main, u"dv"_s},
        {sfmReversal, French, u"rn"_s},
        {sfmExampleGloss, English, u"xe"_s},
        {sfmParadigmGloss, English, u"pde"_s},
        {sfmLiteralMeaning, English, u"lt"_s},
        {sfmLiteralMeaning, French, u"ltn"_s},
        {sfmUsage, Main, u"uv"_s},
        {sfmUsage, French, u"un"_s},
        {sfmEtymologyGloss, Main, u"eg"_s},
        {sfm4s, nullptr, u"4s"_s},
        {sfmNotesGeneral, nullptr, u"nt"_s},
        {sfmContextSound, nullptr, u"sfx"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Code(c.type, c.ws), c.code) << GetMarkerTypeDescription(c.type).toStdString();
    EXPECT_EQ(Markers.FindMarkerOfType(sfmExampleGloss, Main), nullptr);
    EXPECT_FALSE(Markers.HasMarker(sfmParadigmUserDefined, nullptr));
    // Position matters as well as content: the lexeme and homonym number lead the list and the
    // date closes it.
    EXPECT_EQ(Markers[0]->FirstSfmCode(), u"lx"_s);
    EXPECT_EQ(Markers[1]->FirstSfmCode(), u"hm"_s);
    EXPECT_EQ(Markers[Markers.Count() - 1]->FirstSfmCode(), u"dt"_s);

    // Running it again adds nothing and changes no code; only the person markers, no longer placed, move
    // behind the others.
    TWdMarkers before;
    before.Assign(Markers);
    Markers.AddDefaultMarkers(Main, Languages);
    ASSERT_EQ(Markers.Count(), before.Count());
    for (int i = 0; i < before.Count(); ++i) {
        const TWdMarker* again = Markers.GetMarkerFromSfmCode(before[i]->FirstSfmCode());
        EXPECT_TRUE(again && again->Equals(*before[i])) << i;
    }
    EXPECT_TRUE(TWdMarkers::IsParadigmMarker(Markers[Markers.Count() - 1]->MarkerType()));
}

TEST_F(TMarkersFixture, DefaultMarkersKeepExistingCodesAndAddNoPersonMarkers) {
    TWdMarker* own = Markers.Add(sfmNotesGeneral, u"zz"_s);
    Markers.Add(sfmLexeme, u"lex"_s);
    TWdMarker* neutralPos = Markers.Add(sfmPartOfSpeech, u"pos"_s);
    Markers.AddDefaultMarkers(Main, Languages);
    // The lexeme moves to the front although the note was added before it, and it keeps its own
    // code "lex".
    EXPECT_EQ(Markers[0]->FirstSfmCode(), u"lex"_s);
    EXPECT_EQ(own->FirstSfmCode(), u"zz"_s);
    EXPECT_EQ(Markers[Markers.IndexOf(own) + 1]->MarkerType(), sfmDate); // placed as the last note
    // A part-of-speech marker without language is given the first gloss language and stays put.
    EXPECT_EQ(neutralPos->LanguageName(), u"English"_s);
    EXPECT_EQ(Markers.FindMarkerOfType(sfmPartOfSpeech, English), neutralPos);
    EXPECT_EQ(neutralPos->FirstSfmCode(), u"pos"_s);
    // The list was not empty at the start, so the person markers of the default set are left out.
    EXPECT_FALSE(Markers.HasMarker(sfm1d, nullptr));
}

TEST_F(TMarkersFixture, LanguageCodesWithoutMarkerCharacter) {
    TWdWritingSystem* coded = Languages.AddByName(u"Other"_s);
    coded->SetCode(u"fr"_s);
    TWdWritingSystem* bare = Languages.AddByName(u"Bare"_s);
    for (TWdWritingSystem* ws : {coded, bare})
        ws->SetLanguageType(WT::ltGloss);
    Markers.AddDefaultMarkers(Main, Languages);
    // Without a marker character, the language code is appended after an underscore: "g" and "fr"
    // give "g_fr". A language with neither still gets its marker, but with an empty code.
    EXPECT_EQ(Code(sfmGloss, coded), u"g_fr"_s);
    EXPECT_EQ(Markers.FindMarkerOfType(sfmGloss, bare)->FirstSfmCode(), QString());

    // A new marker character renames the derived codes of that language only.
    bare->SetMarkerChar(u"b"_s);
    // Codes are derived again from the new character: "g" and "b" give "gb", "pd" and "b" give
    // "pdb".
    Markers.ChangeMarkerChar(bare);
    EXPECT_EQ(Code(sfmGloss, bare), u"gb"_s);
    EXPECT_EQ(Code(sfmParadigmGloss, bare), u"pdb"_s);
    EXPECT_EQ(Code(sfmUsage, bare), QString()); // other language-bound types keep their codes
    EXPECT_EQ(Code(sfmGloss, coded), u"g_fr"_s);
}

TEST_F(TMarkersFixture, AssignAndEqualsCoverEveryStoredField) {
    Markers.AddDefaultMarkers(Main, Languages);
    // Added last, so that the tests below can reach it at the end of each copy.
    TWdMarker* paradigm = Markers.Add(sfmParadigmUserDefined, u"pdx"_s, Main);
    paradigm->SetFieldLabel(u"Dual"_s);
    paradigm->SetLanguage(Main);
    TWdMarkers copy;
    copy.Assign(Markers);
    ASSERT_TRUE(copy.Equals(Markers));
    const TWdMarker* copied = copy[copy.Count() - 1];
    EXPECT_EQ(copied->FieldLabel(), u"Dual"_s);
    // Assign carries over the language's name but not the pointer to the writing system, and
    // Equals does not count that difference.
    EXPECT_EQ(copied->Language(), nullptr);

    // Each function changes one stored property. The copy is assigned afresh before each, so the
    // inequality can come only from that single change.
    const std::function<void(TWdMarker&)> changes[] = {
        [](TWdMarker& m) { m.SetFieldLabel(u"Trial"_s); },    [](TWdMarker& m) { m.SetEnabled(false); },
        [](TWdMarker& m) { m.SetLanguageName(u"French"_s); }, [](TWdMarker& m) { m.SfmCodes() << u"pdy"_s; },
        [](TWdMarker& m) { m.SetMarkerType(sfm1d); },
    };
    for (const auto& change : changes) {
        copy.Assign(Markers);
        change(*copy[copy.Count() - 1]);
        EXPECT_FALSE(copy.Equals(Markers));
    }
    copy.Assign(Markers);
    // The markers are the same but in another order, which also makes two lists unequal.
    copy.Exchange(0, 1);
    EXPECT_FALSE(copy.Equals(Markers));
}

TEST_F(TMarkersFixture, LanguageRenamesAndRemovals) {
    Markers.AddDefaultMarkers(Main, Languages);
    const int count = Markers.Count();
    // This changes the name held by the markers, while the writing system is still called
    // "Tamelu". The look-up fails until both carry the new name, so a rename has to update the two
    // together.
    Markers.ChangeVernacularLanguageName(u"Tamelu"_s, u"Tamelu North"_s);
    EXPECT_EQ(Markers.FindMarkerOfType(sfmGloss, Main), nullptr);
    Main->DisplayNames().Add(u"en"_s, u"Tamelu North"_s);
    EXPECT_EQ(Code(sfmGloss, Main), u"gv"_s);

    // The language is matched ignoring case, and its markers are removed from the list, not merely
    // detached.
    Markers.RemoveLanguage(u"french"_s);
    EXPECT_EQ(Markers.FindMarkerOfType(sfmGloss, French), nullptr);
    EXPECT_LT(Markers.Count(), count);
    // The text replaces the existing codes of the type, so "lx" has to be repeated to remain valid
    // beside "lxa".
    Markers.ChangeMarkerSfmCode(sfmLexeme, u"lx, lxa"_s);
    EXPECT_EQ(Markers.GetMarkerFromSfmCode(u"lxa"_s)->MarkerType(), sfmLexeme);
}

TEST_F(TMarkersFixture, EditorDisplayNames) {
    Markers.Add(sfmGloss, u"ge"_s, English);
    Markers.Add(sfmUsage, u"ue"_s, English);
    // An empty field-data name or "*" means that the marker's own name is used. That name includes
    // the language for a gloss but not for usage, although both markers are English. Without a
    // code the result is empty, even if a name is offered.
    const struct {
        QString code, fieldDataName, expected;
    } cases[] = {
        {u"ge"_s, {}, u"Gloss (English)"_s},
        {u"ge"_s, u"*"_s, u"Gloss (English)"_s},
        {u"ge"_s, u"English gloss"_s, u"English gloss"_s},
        {u"ue"_s, {}, u"Usage"_s},
        {u"zz"_s, {}, QString()},
        {QString(), u"Named"_s, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Markers.GetMarkerDisplayName(c.code, c.fieldDataName), c.expected) << c.code.toStdString();
}

TEST_F(TMarkersFixture, WizardGroupsLeaveParadigmMarkersOut) {
    Markers.AddDefaultMarkers(Main, Languages);
    TWdMarkersByCategory groups;
    groups.Build(Markers);
    ASSERT_EQ(groups.Count(), 15);
    int grouped = 0;
    for (int i = 0; i < groups.Count(); ++i)
        for (const TWdMarker* marker : groups.Items(i)->Markers) {
            // Counting the grouped markers lets the total below reveal one that was dropped or
            // filed twice.
            ++grouped;
            EXPECT_FALSE(TWdMarkers::IsParadigmMarker(marker->MarkerType()));
            EXPECT_EQ(TWdMarkersByCategory::GetGroupTitle(marker->MarkerType()), groups.Items(i)->Title);
        }
    EXPECT_EQ(grouped, Markers.Count() - 16); // fourteen person markers, plural and singular
    EXPECT_EQ(TWdMarkersByCategory::GetGroupTitle(sfmReversal), u"Glosses and Definitions)"_s);
    EXPECT_EQ(TWdMarkersByCategory::GetGroupTitle(sfmHomonymNumber), u"General"_s);
}

TEST(CustomFieldSettingsTest, LookUpCaptionsAndComparison) {
    TWdCustomFieldSettings settings;
    TWdCustomFieldSetting* plant = settings.Add(u"custom-sense-plant_part"_s);
    settings.Add(u"Habitat"_s)->SetEnabled(false);
    // The tag is found ignoring case, so the existing second item is returned and no third is
    // created.
    EXPECT_EQ(settings.FindOrAdd(u"HABITAT"_s), settings.Items(1));
    EXPECT_TRUE(settings.IsEnabled(u"Custom-Sense-Plant_Part"_s));
    EXPECT_FALSE(settings.IsEnabled(u"habitat"_s));
    // A tag that has no setting counts as not enabled.
    EXPECT_FALSE(settings.IsEnabled(u"unknown"_s));

    // Without a display name, the caption is made from the tag: the part after the last hyphen,
    // with the underscore turned into a space and a colon added.
    EXPECT_EQ(plant->GetCaption(u"en"_s), u"plant part:"_s);
    plant->DisplayNames().Add(u"fr"_s, u"Partie"_s);
    // Only a French name exists, yet it is used for English too. A stored name takes priority over
    // the derived caption and gets no colon.
    EXPECT_EQ(plant->GetCaption(u"en"_s), u"Partie"_s);

    TWdCustomFieldSettings copy;
    copy.Assign(settings);
    EXPECT_TRUE(copy.Equals(settings));
    // Changing the copy leaves the original as it was, so the two must now differ.
    copy.Items(0)->SetIsMultiLingual(true);
    EXPECT_FALSE(copy.Equals(settings));

    EXPECT_TRUE(TWdCustomFieldSettings::IsScientificNameType(u"scientific_name"_s));
    // Case aside, the separator matters: a hyphen in place of the underscore is a different tag.
    EXPECT_FALSE(TWdCustomFieldSettings::IsScientificNameType(u"Scientific-Name"_s));
    EXPECT_TRUE(TWdCustomFieldSettings::IsLiteralMeaningType(u"LiteralMeaning"_s));
    TWdCustomFieldSetting tone;
    tone.SetFieldTag(u"tone"_s);
    EXPECT_TRUE(tone.IsBuiltInTarnelField());
    EXPECT_FALSE(plant->IsBuiltInTarnelField());
}

TEST_F(TMarkersFixture, FieldUsageKeepsEachWritingSystemAndTagOnce) {
    TWdFieldUsageInfo usage;
    usage.AddWritingSystemUsed(TWdFieldType::wdGloss, English);
    usage.AddWritingSystemUsed(TWdFieldType::wdGloss, French);
    // Adding English again changes nothing: the gloss field stays a single item with two writing
    // systems.
    usage.AddWritingSystemUsed(TWdFieldType::wdGloss, English);
    ASSERT_EQ(usage.Count(), 1);
    EXPECT_EQ(usage.Items(0)->WritingSystems().Count(), 2);
    EXPECT_TRUE(usage.IsFieldUsed(TWdFieldType::wdGloss));
    EXPECT_FALSE(usage.IsFieldUsed(TWdFieldType::wdNotes));
    for (const QString& tag : {u"grammar"_s, u"anthropology"_s, u"grammar"_s})
        usage.AddUsedNote(tag);
    // The notes come back sorted, not in the order they were added.
    EXPECT_EQ(usage.UsedNotes(), (QStringList{u"anthropology"_s, u"grammar"_s}));
    usage.Clear();
    EXPECT_EQ(usage.Count(), 0);
    EXPECT_TRUE(usage.UsedNotes().isEmpty());
}
