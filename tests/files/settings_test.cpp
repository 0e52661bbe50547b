/*
 * Checks the configuration of a lexicon: its defaults, copying and comparing, the changes that
 * force a reload, and the small lookups and texts derived from it. Fill gives a configuration
 * values other than the defaults, so that a Clear that forgets a field or an Assign that skips one
 * shows up as a difference. The comparison tests follow one pattern: assign a known configuration,
 * make a single change, then ask Equals or IsChangedEnoughToReload. Formats refer to writing
 * systems by pointer, so fonts must be looked up with a language of the same configuration.
 */
#include "core/dictCategoryU.h"
#include "core/dictSettingsU.h"
#include "style/dictFormatsU.h"
#include "style/dictOmitRulesU.h"
#include "testSupport.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using enum TWdMarkerType;
using FT = TWdFormatType;
using VT = TWdFormatViewType;
using P = TWdPermission;
using F = TWdFieldType;

namespace {
// Makes translation visible in a result: text that went through it ends in a slash and the locale,
// as in "Syn:/fr", and text that bypassed it does not.
class TSuffixTranslator : public TWdTranslator {
public:
    QString Translate(const QString& locale, const QString& text) const override {
        return text + u'/' + locale;
    }
};

// Settings with something other than the default in every field that a configuration stores.
void Fill(TWdLexiconConfig& s) {
    // The shortcut flag and the marker view mode are left out here, because Assign does not carry
    // them over; the tests that need them set them separately.
    s.GetLanguage()->DisplayNames().Add(u"en"_s, u"Tamelu"_s);
    s.AddGlossLanguage(u"English"_s);
    s.AddAltLanguage(u"Tamelu Latin"_s);
    // Has to follow the added languages, since the markers are made for the writing systems that
    // exist at this moment.
    s.FieldMarkers().AddDefaultMarkers(s.GetLanguage(), s.WritingSystems());
    // The nested category gives the copy test a child whose parent pointer can be checked.
    s.Categories().AddIfNotAlready(u"Nfish"_s)->Add(u"Nshark"_s);
    s.OmitRules().Add(TWdRuleTestType::ltContains, u"st"_s, u"draft"_s);
    s.EditTemplate() = {u"\\lx "_s};
    s.HomePageSettings().ImageTopFilename = u"top.jpg"_s;
    s.CustomFieldSettings().Add(u"habitat"_s);
    s.Ranges().Add(u"semantic-domain"_s)->Add(u"1"_s);
    s.SetIsUtf8(true);
    s.SetIsSortNeeded(true);
    s.SetIsFromEndSort(true);
    s.SetPermission(P::wdDistribute, false);
    s.SetAboutLangDir(u"About"_s);
    s.SetUserSettingsDir(u"Settings"_s);
    s.SetDbTypeFilename(u"Tamelu.typ"_s);
    s.SetMttFilename(u"tamelu.cct"_s);
    s.SetPhoneticStyle(2);
    s.SetPhoneticBiDiMode(Qt::RightToLeft);
    s.SetExampleRefStyle(-1);
    s.SetExampleGlossStyle(5);
    s.SetRefAfterExample(true);
    s.SetUseLangNameAsTabTitle(false);
    s.SetPartOfSpeechCase(TWdCase::lcUpperCase);
    s.SetDisplayItems({F::wdExample, F::wdCategory});
    s.SetHasPartOfSpeechIndex(true);
}

// The settings are const but the font is not: a caller can change the stored format through the
// pointer. Type, view and language together select the font, and the empty string leaves the
// format's name out.
TMzFontStyleInfo* Font(const TWdLexiconConfig& s, FT type, VT view, const TWdWritingSystem* ws) {
    return s.Formats().GetFontInfo(type, QString(), view, ws);
}
} // namespace

TEST(SettingsTest, DefaultsAfterCreateAndClear) {
    TWdLexiconConfig settings;
    ASSERT_EQ(settings.WritingSystems().Count(), 1);
    const TWdWritingSystem* main = settings.GetLanguage();
    EXPECT_EQ(main->LanguageType(), TWdWritingSystemType::ltLexiconMain);
    EXPECT_EQ(main->GetDefaultFontName(), u"Lucida Sans Unicode"_s);
    EXPECT_TRUE(settings.Formats().HasFormat(FT::ftEntryName, main));
    EXPECT_TRUE(settings.Formats().HasFormat(FT::ftPartOfSpeech));
    EXPECT_TRUE(settings.Formats().GetUserFormat(u"fv"_s));
    // A new lexicon's settings are those Clear gives: brackets around phonetic forms and references.
    EXPECT_EQ(settings.PhoneticStyle(), 3);
    EXPECT_EQ(settings.ExampleRefStyle(), 3);
    EXPECT_EQ(settings.FieldMarkers().Count(), 0);

    Fill(settings);
    // Set on top of Fill so that Clear is also tested on a flag that is not copied with the rest.
    settings.SetIsCreateShortcut(true);
    settings.Clear();
    // The two languages added by Fill are gone and only the main one is left.
    EXPECT_EQ(settings.WritingSystems().Count(), 1);
    // The main language is fetched again instead of using the earlier pointer, because Clear sets
    // the languages up anew. Its format must exist again as well.
    EXPECT_TRUE(settings.Formats().HasFormat(FT::ftEntryName, settings.GetLanguage()));
    EXPECT_EQ(settings.PhoneticStyle(), 3);
    EXPECT_EQ(settings.ExampleRefStyle(), 3);
    EXPECT_EQ(settings.ExampleGlossStyle(), 0);
    EXPECT_TRUE(settings.DisplayItems().IsEmpty());
    // Every permission is granted by default. Fill had withdrawn wdDistribute, so Clear has to
    // give it back.
    for (P p : {P::wdChangeConfig, P::wdDistribute, P::wdEdit, P::wdOpen, P::wdClose, P::wdPrint,
                P::wdExportToWord, P::wdExportToWeb})
        EXPECT_TRUE(settings.HasPermission(p));
    EXPECT_FALSE(settings.IsCreateShortcut());
    EXPECT_FALSE(settings.IsUtf8());
    EXPECT_EQ(settings.FieldMarkers().Count(), 0);
    EXPECT_EQ(settings.Categories().Count(), 0);
    EXPECT_TRUE(settings.OmitRules().IsEmpty());
    EXPECT_EQ(settings.Ranges().Count(), 0);
    EXPECT_TRUE(settings.EditTemplate().isEmpty());
    EXPECT_TRUE(settings.AboutLangDir().isEmpty());
    EXPECT_EQ(settings.HomePageSettings().ImageTopFilename, QString());
    EXPECT_TRUE(settings.UseLangNameAsTabTitle());
    EXPECT_EQ(settings.PartOfSpeechCase(), TWdCase::lcKeepSame);
}

TEST(SettingsTest, AssignCopiesEveryStoredFieldAndMovesFormatsToTheCopiedLanguages) {
    TWdLexiconConfig original;
    Fill(original);
    original.SetIsCreateShortcut(true);
    original.SetEditMarkersViewMode(TWdEditMarkersViewMode::emvFieldNames);
    TWdLexiconConfig copy;
    copy.Assign(original);
    // Equality holds although the shortcut flag and the view mode differ, as the next two checks
    // show; Equals leaves both out of account.
    ASSERT_TRUE(copy.Equals(original));
    EXPECT_FALSE(copy.IsCreateShortcut());
    EXPECT_EQ(copy.EditMarkersViewMode(), TWdEditMarkersViewMode::emvMarkers);
    ASSERT_EQ(copy.Formats().Count(), original.Formats().Count());
    for (int i = 0; i < copy.Formats().Count(); ++i) {
        // A copied format must point to a language owned by the copy. A pointer into the original
        // would dangle once the original is destroyed. Formats not tied to a language have none
        // and are passed over.
        const TWdWritingSystem* ws = copy.Formats()[i]->WritingSystem();
        if (ws)
            EXPECT_GE(copy.WritingSystems().IndexOf(ws), 0) << i;
    }
    // The child's parent must be the copied category, not the one it was copied from.
    EXPECT_EQ(copy.Categories().Items(0)->Items(0)->Parent(), copy.Categories().Items(0));

    // Each change must both break equality and be carried over by another Assign.
    using S = TWdLexiconConfig;
    // Each function changes one stored value to something other than what Fill set. The languages
    // stand in the order main, Tamelu Latin, English, because an alternate language is put in at
    // index 1; WritingSystems()[2] is therefore English, which has a gloss font. The table file
    // name changes only in the case of one letter, so Equals must compare it with case. A newly
    // stored setting needs a line here, or nothing notices when Assign or Equals leaves it out.
    const std::function<void(S&)> changes[] = {
        [](S& s) { s.FieldMarkers().Items(0)->SetEnabled(false); },
        [](S& s) { s.WritingSystems()[1]->SetMarkerChar(u"q"_s); },
        [](S& s) { s.AddGlossLanguage(u"French"_s); },
        [](S& s) { Font(s, FT::ftGloss, VT::fvtSingle, s.WritingSystems()[2])->SetSize(30); },
        [](S& s) { s.OmitRules().Item(0)->SetText(u"final"_s); },
        [](S& s) { s.Categories().Items(0)->Items(0)->SetDomainName(u"Nray"_s); },
        [](S& s) { s.Categories().SetVisible(false); },
        [](S& s) { s.EditTemplate() << u"\\ge "_s; },
        [](S& s) { s.HomePageSettings().IsBottomImageDisplayed = false; },
        [](S& s) { s.CustomFieldSettings().Items(0)->SetEnabled(false); },
        [](S& s) { s.Ranges().Items(0)->Items(0)->SetParentId(u"0"_s); },
        [](S& s) { s.SetIsUtf8(false); },
        [](S& s) { s.SetIsSortNeeded(false); },
        [](S& s) { s.SetIsFromEndSort(false); },
        [](S& s) { s.SetPermission(P::wdPrint, false); },
        [](S& s) { s.SetAboutLangDir(u"Other"_s); },
        [](S& s) { s.SetUserSettingsDir(u"Other"_s); },
        [](S& s) { s.SetDbTypeFilename(u"Other.typ"_s); },
        [](S& s) { s.SetMttFilename(u"Tamelu.cct"_s); },
        [](S& s) { s.SetPhoneticStyle(4); },
        [](S& s) { s.SetPhoneticBiDiMode(Qt::LeftToRight); },
        [](S& s) { s.SetExampleRefStyle(1); },
        [](S& s) { s.SetExampleGlossStyle(1); },
        [](S& s) { s.SetRefAfterExample(false); },
        [](S& s) { s.SetUseLangNameAsTabTitle(true); },
        [](S& s) { s.SetPartOfSpeechCase(TWdCase::lcLowerCase); },
        [](S& s) { s.SetDisplayItems({F::wdExample}); },
        [](S& s) { s.SetHasPartOfSpeechIndex(false); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // Starts from the original every time, so that changes don't add up and a failure points
        // to a single field.
        TWdLexiconConfig changed;
        changed.Assign(original);
        changes[i](changed);
        EXPECT_FALSE(changed.Equals(original)) << "change " << i;
        // The target still holds the result of the previous round, so Assign must also remove
        // things. After the round that adds French, for example, the next one has to take that
        // language out again.
        copy.Assign(changed);
        EXPECT_TRUE(copy.Equals(changed)) << "change " << i;
    }
}

TEST(SettingsTest, ChangesThatNeedAReload) {
    using S = TWdLexiconConfig;
    // The first case changes nothing and guards against an answer that is always true. Changes to
    // sorting, extra indexes, encoding, markers, omit rules, custom fields and languages ask for a
    // reload; a new phonetic style, other displayed items or an added category do not. The table
    // file name is compared with case, so "Tamelu.CCT" differs from "Tamelu.cct".
    const struct {
        std::function<void(S&)> change;
        bool reload;
    } cases[] = {
        {[](S&) {}, false},
        {[](S& s) { s.SetIsFromEndSort(true); }, true},
        {[](S& s) { s.SetHasPartOfSpeechIndex(true); }, true},
        {[](S& s) { s.SetIsSortNeeded(true); }, true},
        {[](S& s) { s.SetIsUtf8(true); }, true},
        {[](S& s) { s.SetRefAfterExample(true); }, true},
        {[](S& s) { s.SetMttFilename(u"Tamelu.CCT"_s); }, true},
        {[](S& s) { s.FieldMarkers().Add(sfmGloss, u"gx"_s); }, true},
        {[](S& s) { s.OmitRules().Add(TWdRuleTestType::ltExists, u"xx"_s, {}); }, true},
        {[](S& s) { s.CustomFieldSettings().Add(u"tone"_s); }, true},
        {[](S& s) { s.AddGlossLanguage(u"French"_s); }, true},
        {[](S& s) { s.GetLanguage()->Sorting().LoadSortOrder(u"b a"_s); }, true},
        {[](S& s) { s.SetPhoneticStyle(1); }, false},
        {[](S& s) { s.SetDisplayItems({F::wdImage}); }, false},
        {[](S& s) { s.Categories().Add(); }, false},
    };
    TWdLexiconConfig saved;
    saved.Clear();
    saved.SetMttFilename(u"Tamelu.cct"_s);
    for (size_t i = 0; i < std::size(cases); ++i) {
        TWdLexiconConfig current;
        current.Assign(saved);
        cases[i].change(current);
        // The question is put to the new settings, with the old ones as the argument. The order
        // matters, because some changes count in one direction only.
        EXPECT_EQ(current.IsChangedEnoughToReload(&saved), cases[i].reload) << "case " << i;
    }
    // With no earlier settings to compare with, a reload is needed.
    EXPECT_TRUE(saved.IsChangedEnoughToReload(nullptr));

    // Switching the extra lists off needs no reload, switching them on does.
    TWdLexiconConfig withLists;
    withLists.Assign(saved);
    withLists.SetIsFromEndSort(true);
    withLists.SetHasPartOfSpeechIndex(true);
    // The old settings have both lists and the new ones have neither, so the loaded data already
    // covers everything still wanted. The cases above test the other direction.
    EXPECT_FALSE(saved.IsChangedEnoughToReload(&withLists));
}

TEST(SettingsTest, AddedLanguagesAreColouredByTheirNumber) {
    TWdLexiconConfig settings;
    const TWdWritingSystem* english = settings.AddGlossLanguage(u"English"_s);
    const TWdWritingSystem* french = settings.AddGlossLanguage(u"French"_s);
    for (VT view : {VT::fvtSingle, VT::fvtMultiple}) {
        // Gloss and encyclopedic information follow the same rule in both views: black for the
        // first gloss language, purple and italic but not bold for the second.
        for (FT type : {FT::ftGloss, FT::ftEncycInfo}) {
            const TMzFontStyleInfo* first = Font(settings, type, view, english);
            const TMzFontStyleInfo* second = Font(settings, type, view, french);
            ASSERT_TRUE(first && second);
            EXPECT_EQ(first->Color(), TMzColors::clBlack);
            EXPECT_EQ(second->Color(), TMzColors::clPurple);
            EXPECT_TRUE(second->IsItalic());
            EXPECT_FALSE(second->IsBold());
        }
    }
    const TWdWritingSystem* latin = settings.AddAltLanguage(u"Tamelu Latin"_s);
    EXPECT_EQ(Font(settings, FT::ftEntryName, VT::fvtMultiple, latin)->Color(), TMzColors::clPurple);
    EXPECT_TRUE(Font(settings, FT::ftEntryName, VT::fvtMultiple, latin)->IsBold());
    // The alternate language was added last but stands directly after the main one, ahead of
    // English and French. Indexes of gloss languages noted earlier therefore shift by one.
    EXPECT_EQ(settings.WritingSystems().IndexOf(latin), 1);
}

TEST(SettingsTest, LanguageOfAMarker) {
    TWdLexiconConfig settings;
    settings.GetLanguage()->DisplayNames().Add(u"en"_s, u"Tamelu"_s);
    TWdWritingSystem* english = settings.AddGlossLanguage(u"English"_s);
    settings.FieldMarkers().AddDefaultMarkers(settings.GetLanguage(), settings.WritingSystems());
    TWdMarker* lexeme = settings.FieldMarkers().GetMarkerFromSfmCode(u"lx"_s);
    // The marker is found whatever its case, here "LX" for lx.
    EXPECT_EQ(settings.GetLanguageFromMarker(u"LX"_s), settings.GetLanguage());
    EXPECT_EQ(lexeme->Language(), settings.GetLanguage()); // remembered
    EXPECT_EQ(settings.GetLanguageFromMarker(u"ge"_s), english);
    EXPECT_EQ(settings.GetLanguageFromMarker(u"gv"_s), nullptr); // a gloss in the vernacular is no gloss
    // A marker without a language gives null, not the main language as a fallback, so callers have
    // to handle null.
    EXPECT_EQ(settings.GetLanguageFromMarker(u"hm"_s), nullptr);
    EXPECT_EQ(settings.GetLanguageFromMarker(u"zz"_s), nullptr);

    // The name is matched without regard to case and comes back in its stored spelling. A name
    // that is not among the languages is returned as it was given.
    EXPECT_EQ(settings.TranslateLanguage(u"ENGLISH"_s, u"fr"_s), u"English"_s);
    EXPECT_EQ(settings.TranslateLanguage(u"Klingon"_s, u"en"_s), u"Klingon"_s);
}

TEST(SettingsTest, NamesOfPermissionsCasesAndDisplayItems) {
    for (P p : {P::wdChangeConfig, P::wdDistribute, P::wdEdit, P::wdOpen, P::wdClose, P::wdPrint,
                P::wdExportToWord, P::wdExportToWeb})
        EXPECT_EQ(TWdLexiconConfig::GetPermissionFromName(TWdLexiconConfig::GetPermissionName(p)), p);
    EXPECT_EQ(TWdLexiconConfig::GetPermissionName(P::wdExportToWord), u"ExportToWord"_s);
    // An unknown name falls back to wdChangeConfig, so the result can't be told from a correct
    // reading of that permission's own name. Unknown part-of-speech cases likewise become
    // lcKeepSame.
    EXPECT_EQ(TWdLexiconConfig::GetPermissionFromName(u"Fly"_s), P::wdChangeConfig);
    EXPECT_EQ(TWdLexiconConfig::GetPartOfSpeechCaseName(TWdCase::lcUpperCase), u"upper"_s);
    EXPECT_EQ(TWdLexiconConfig::GetPartOfSpeechCaseFromName(u"lower"_s), TWdCase::lcLowerCase);
    EXPECT_EQ(TWdLexiconConfig::GetPartOfSpeechCaseFromName(u"title"_s), TWdCase::lcKeepSame);
    // Goes through the whole enumeration, so a newly added field type without a name or text fails
    // here.
    for (int i = 0; i < kFieldTypeCount; ++i) {
        const auto item = static_cast<F>(i);
        const QString name = TWdLexiconConfig::GetDisplayItemRegName(item);
        // These three have no stored name, and so the way back from name to type is tested only
        // for the others.
        const bool unnamed = item == F::wdCustomField || item == F::wdFileField || item == F::wdPartOfSpeech;
        EXPECT_EQ(name.isEmpty(), unnamed) << i;
        if (!unnamed)
            EXPECT_EQ(TWdLexiconConfig::GetDisplayItemFromName(name), item) << i;
        // Custom fields do have a text to show, although they have no stored name; the other two
        // have neither.
        EXPECT_EQ(TWdLexiconConfig::GetDisplayItemText(item).isEmpty(),
                  item == F::wdFileField || item == F::wdPartOfSpeech)
            << i;
    }
    EXPECT_EQ(TWdLexiconConfig::GetDisplayItemRegName(F::wdCrossRef), u"CrossRefs"_s);
    // An unknown name is read as wdGloss, not reported as an error.
    EXPECT_EQ(TWdLexiconConfig::GetDisplayItemFromName(u"Pictures"_s), F::wdGloss);
    EXPECT_EQ(TWdLexiconConfig::GetDisplayItemText(F::wdVernacularGloss), u"Vernacular Gloss"_s);
}

TEST(SettingsTest, RecordTemplates) {
    TWdLexiconConfig settings;
    settings.AddGlossLanguage(u"English"_s);
    settings.AddGlossLanguage(u"French"_s);
    settings.FieldMarkers().AddDefaultMarkers(settings.GetLanguage(), settings.WritingSystems());
    // The old line has to disappear: the template replaces the contents of the list and is not
    // appended to them.
    QStringList lines{u"left over"_s};
    settings.GetDefaultTemplate(lines);
    // There is one gloss marker and one example translation marker for each gloss language, in the
    // order of the languages: \ge and \xe for English, \gn and \xn for French. Empty lines set off
    // the example group.
    EXPECT_EQ(lines, (QStringList{u"\\lx "_s, u"\\ps "_s, u"\\ge "_s, u"\\gn "_s, QString(), u"\\xv "_s,
                                  u"\\xe "_s, u"\\xn "_s, QString(), u"\\dt "_s}));
    EXPECT_TRUE(settings.IsTemplateValid(lines));

    // Only the first line decides. It must be the \lx marker in any case, followed by a space or
    // by nothing. "\\lxa" is a different marker, a tab is not accepted as the separator, and an
    // empty first line or an empty list is invalid.
    const struct {
        QStringList lines;
        bool valid;
    } cases[] = {
        {{u"\\lx"_s}, true},
        {{u"\\LX"_s}, true},
        {{u"\\lx word"_s, u"\\ge"_s}, true},
        {{u"\\lxa word"_s}, false},
        {{u"\\lx\tword"_s}, false},
        {{QString(), u"\\lx "_s}, false},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings.IsTemplateValid(c.lines), c.valid) << c.lines.join(u'|').toStdString();
}

TEST(SettingsTest, CaptionsOfLexicalFunctionsAndParadigms) {
    TSuffixTranslator translator;
    // The translator is declared before the scope and so is destroyed after it; the scope never
    // refers to a translator that is gone.
    TWdScopedTranslator scope(&translator);
    TWdLexiconConfig settings;
    // Without ranges, "Syn" has a built-in caption that is translated. "Hyp" has none and only
    // gets a colon, and "minorentry" is turned into a whole phrase.
    EXPECT_EQ(settings.GetDefaultLexFnCaption(u"Syn"_s, u"fr"_s), u"Syn:/fr"_s);
    EXPECT_EQ(settings.GetDefaultLexFnCaption(u"Hyp"_s, u"fr"_s), u"Hyp:"_s);
    EXPECT_EQ(settings.GetDefaultLexFnCaption(u"minorentry"_s, u"fr"_s), u"See minor entry:/fr"_s);
    EXPECT_EQ(settings.GetDefaultParadigmCaption(u"pl"_s, u"fr"_s), u"pl:"_s);

    // The function name finds its element through the abbreviation: "Syn" matches "syn:" despite
    // the capital and the colon. The caption is then the label for the requested locale, or the
    // English one if there is none, as for German here. Labels come back without the translator's
    // suffix.
    TWdRangeElement* synonym = settings.Ranges().Add(u"lexical-relations"_s)->Add(u"synonym"_s);
    synonym->Abbreviations().Add(u"en"_s, u"syn:"_s);
    synonym->Labels().Add(u"en"_s, u"Synonym"_s);
    synonym->Labels().Add(u"fr"_s, u"Synonyme"_s);
    settings.Ranges().Add(u"paradigm"_s)->Add(u"plural"_s)->Abbreviations().Add(u"en"_s, u"pl:"_s);
    EXPECT_EQ(settings.GetDefaultLexFnCaption(u"Syn"_s, u"fr"_s), u"Synonyme"_s);
    EXPECT_EQ(settings.GetDefaultLexFnCaption(u"Syn"_s, u"de"_s), u"Synonym"_s);
    EXPECT_EQ(settings.GetDefaultLexFnCaption(u"Ant"_s, u"fr"_s), u"Ant:"_s);  // the range decides now
    EXPECT_EQ(settings.GetDefaultParadigmCaption(u"pl"_s, u"fr"_s), u"pl:"_s); // element without label
}

TEST(SettingsTest, SmallTextHelpers) {
    using S = TWdLexiconConfig;
    // Style -1 means that the form is not shown, so its sample is empty.
    EXPECT_EQ(S::GetPhoneticSample(-1), QString());
    EXPECT_EQ(S::GetPhoneticSample(2), u"/ abc /"_s);
    EXPECT_EQ(S::GetExampleRefSample(3), u"[My Notebook, p.10]"_s);
    EXPECT_EQ(S::GetExampleGlossSample(u"go"_s, 0), u"go"_s);
    // The styles put different quotation marks around the gloss: curly double quotes for 2, and
    // angle quotes with spaces inside them for 5. Style 0 adds nothing.
    EXPECT_EQ(S::GetExampleGlossSample(u"go"_s, 2), u"\u201cgo\u201d"_s);
    EXPECT_EQ(S::GetExampleGlossSample(u"go"_s, 5), u"\u00ab go \u00bb"_s);
    // The "custom-sense-" prefix is dropped and the underscore becomes a space, which leaves the
    // readable name.
    EXPECT_EQ(S::GetDisplayTag(u"custom-sense-plant_part"_s), u"plant part"_s);
    EXPECT_EQ(S::GetAlphaOnlyTag(u"a.b,c;d:e-f_g!h i"_s), u"abcdefghi"_s);

    TWdLexiconConfig settings;
    settings.SetPhoneticStyle(-1);
    EXPECT_FALSE(settings.IsPhoneticFormDisplayed());
    // Hiding phonetic forms leaves the references alone; they still have their default style.
    EXPECT_TRUE(settings.IsExampleRefDisplayed());
    settings.SetPartOfSpeechCase(TWdCase::lcUpperCase);
    EXPECT_EQ(settings.FormatPartOfSpeech(u"Noun"_s), u"NOUN"_s);

    // Without a file name the result is empty, not the bare folder, which could be taken for a
    // file.
    EXPECT_EQ(settings.GetFullMttFilename(u"/data/"_s), QString());
    settings.SetMttFilename(u"tamelu.cct"_s);
    EXPECT_EQ(settings.GetFullMttFilename(u"/data/"_s), u"/data/tamelu.cct"_s);
    // A missing slash between folder and name is added, so both spellings of the folder give the
    // same path.
    EXPECT_EQ(settings.GetFullMttFilename(u"/data"_s), u"/data/tamelu.cct"_s);
    settings.SetMttFilename(u"Tables\\tamelu.cct"_s);
    // A name that already contains a folder is returned unchanged and the data folder is not put
    // in front of it.
    EXPECT_EQ(settings.GetFullMttFilename(u"/data/"_s), u"Tables\\tamelu.cct"_s);

    settings.AboutLangFiles() << u"history.htm"_s;
    settings.SetAboutLangDir(u"About"_s);
    // Setting another folder empties the file list, because its names belong to the previous
    // folder. The folder must therefore be set before the list is filled.
    EXPECT_TRUE(settings.AboutLangFiles().isEmpty());
}

TEST(SettingsTest, HomePageImages) {
    QTemporaryDir database;
    // The folder has to exist before the picture can be written into it.
    QDir(database.path()).mkpath(u"Display"_s);
    WriteAllBytes(database.filePath(u"Display/mine.jpg"_s), "x");
    const QString program = u"/program"_s;
    // This folder is not created by the test, so the default is returned as a path without its
    // file being there.
    const QString defaultTop = u"/program/Display/homebanner1.jpg"_s;
    // An empty or missing picture gives the program's default. A bare name is looked for in the
    // database's Display folder, and a full path is taken as it is. With the picture switched off
    // the result is empty, even though the file exists.
    const struct {
        QString name;
        bool displayed;
        QString expected;
    } cases[] = {
        {QString(), true, defaultTop},
        {u"mine.jpg"_s, true, database.filePath(u"Display/mine.jpg"_s)},
        {u"missing.jpg"_s, true, defaultTop},
        {database.filePath(u"Display/mine.jpg"_s), true, database.filePath(u"Display/mine.jpg"_s)},
        {u"mine.jpg"_s, false, QString()},
    };
    for (const auto& c : cases) {
        TWdHomePageSettings home;
        home.ImageTopFilename = c.name;
        home.IsTopImageDisplayed = c.displayed;
        QString top;
        QString bottom;
        home.GetFullImageFileNames(database.path(), program, &top, &bottom);
        EXPECT_EQ(top, c.expected) << c.name.toStdString();
        // The bottom picture keeps its default in every case, so the settings for the top one must
        // not affect it.
        EXPECT_EQ(bottom, u"/program/Display/homebanner2.jpg"_s);
    }
}
