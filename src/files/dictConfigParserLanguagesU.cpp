// The writing-system elements of the configuration reader.

#include "base/dictConfigValuesU.h"
#include "core/dictSettingsU.h"
#include "files/dictConfigFileParserU.h"
#include "files/dictConfigNamesU.h"
#include "style/dictFormatsU.h"
#include "text/classCharListU.h"
#include "text/dictWritingSystemsU.h"

namespace {

using St = TXmlParsingState;
using Style = TMzWritingSystemSortingStyle;

/// A keyboard layout identifier: decimal, or hexadecimal after "$"; 0 when unreadable.
quint32 KeyboardIdFromString(const QString& text) {
    // "$0409" is read in base 16 and "1033" in base 10, and both give 1033. Text that is empty,
    // malformed or too large for 32 bits clears `ok` and gives 0.
    const QString trimmed = text.trimmed();
    bool ok = false;
    const quint32 value = trimmed.startsWith(u'$') ? trimmed.mid(1).toUInt(&ok, 16) : trimmed.toUInt(&ok, 10);
    return ok ? value : 0;
}

/// One case group as the "|"-separated form of case associations reads it. An item holding "|" is
/// written entirely as code-point escapes, which read back without ever producing a separator.
QString GroupToAssociationText(const QStringList& group) {
    QStringList items;
    for (const QString& item : group) {
        if (!item.contains(u'|')) {
            items.append(CharListToString({item}));
            continue;
        }
        QString escaped;
        // Going through UCS-4 gives one escape per code point, where UTF-16 units would split
        // characters above U+FFFF into two surrogates. Codes are padded to at least four digits,
        // so the item "a|" becomes "U+0061U+007C".
        for (char32_t code : item.toUcs4())
            escaped += QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
        items.append(escaped);
    }
    // Items within a group are separated by spaces; the "|" between groups is added by
    // AddCaseLine.
    return items.join(u' ');
}

// Visibility is left alone when the attribute is missing, but width and height are assigned every
// time, with the defaults passed along for values that are not given.
void LoadButtons(TWdAlphaButtons& buttons, const TWdConfigElement& element) {
    if (element.HasAttribute(u"display"))
        buttons.Visible = ConfigBoolFromString(element.Attribute(u"display"));
    buttons.Width = ConfigIntFromString(element.Attribute(u"width"), TWdAlphaButtons::kDefaultWidth);
    buttons.Height = ConfigIntFromString(element.Attribute(u"height"), TWdAlphaButtons::kDefaultHeight);
}

} // namespace

// The null test matters because the open language is null between languages and after an unknown
// type; two null pointers must not count as the main language.
bool TWdConfigFileParser::IsMainLanguageOpen() const {
    return FParsingInfo->Language && FParsingInfo->Language == FSettings->GetLanguage();
}

// Handles the opening tags that concern a writing system. Elements inside a language act on the
// one StartWritingSystem left open; if none is open they are still reported as recognised but
// change nothing.
bool TWdConfigFileParser::StartLanguageElement(const TWdConfigElement& element) {
    if (element.Is(u"writingsystem") || element.Is(u"glosslanguage") || element.Is(u"lexiconlanguage")) {
        StartWritingSystem(element);
        return true;
    }
    if (element.Is(u"trait")) {
        // A trait lacking either attribute is reported as not recognised, unlike the elements
        // below, which are accepted even when incomplete.
        if (!element.HasAttribute(u"name") || !element.HasAttribute(u"value"))
            return false;
        StartTrait(element);
        return true;
    }
    TWdWritingSystem* ws = FParsingInfo->Language;
    if (element.Is(u"sortorder")) {
        StartSortOrder(element);
    } else if (element.Is(u"keyboard")) {
        if (ws && element.HasAttribute(u"id"))
            ws->SetKeyboardId(KeyboardIdFromString(element.Attribute(u"id")));
    } else if (element.Is(u"keymankeyboard")) {
        if (ws && element.HasAttribute(u"name"))
            ws->SetKeymanKeyboardName(element.Attribute(u"name"));
    } else if (element.Is(u"caseassociations")) {
        // The caseline elements add to the groups already held, so the groups are reset when the
        // enclosing element opens. Otherwise the file's groups would be appended to the earlier
        // ones.
        if (ws)
            ws->CaseInfo().LoadCaseAssociations(QString());
    } else if (element.Is(u"alphaselect")) {
        // Only the exact value "lc" selects the citation form; anything else, or no attribute,
        // selects the entry name.
        if (ws)
            ws->SetAlphaSelect(element.Attribute(u"selectby") == u"lc"
                                   ? TLingAlphaSelect::asLexicalCitationForm
                                   : TLingAlphaSelect::asLexicalEntryName);
    } else if (element.Is(u"alphabuttons") || element.Is(u"inputbuttons")) {
        if (ws)
            LoadButtons(element.Is(u"alphabuttons") ? ws->AlphaButtons() : ws->SpCharButtons(), element);
    } else if (element.Is(u"ignorespaces")) {
        if (ws && element.HasAttribute(u"ignore"))
            ws->Sorting().SetIgnoreSpaces(ConfigBoolFromString(element.Attribute(u"ignore")));
    } else if (element.Is(u"textdirection")) {
        if (ws)
            ws->SetTextDirection(ConfigIsRightToLeft(element.Attribute(u"dir")) ? Qt::RightToLeft
                                                                                : Qt::LeftToRight);
    } else {
        return false;
    }
    return true;
}

// Opens a writing system in the current or an older form. The main language already exists and is
// changed in place, while alternative and gloss languages are added anew for each element. An
// unknown type of "writingsystem" leaves no language open and keeps the parsing state.
void TWdConfigFileParser::StartWritingSystem(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    TWdWritingSystems& languages = FSettings->WritingSystems();
    TWdWritingSystem* ws = nullptr;
    bool displayedWithLabel = false;
    bool olderForm = false;
    if (element.Is(u"writingsystem")) {
        const QString type = element.Attribute(u"type");
        if (type == u"main") {
            ws = languages.Main();
            info.State = St::xmlLexiconLanguage;
        } else if (type == u"alt") {
            ws = languages.Add();
            ws->SetLanguageType(TWdWritingSystemType::ltLexiconAlternative);
            info.State = St::xmlLexiconLanguage;
        } else if (type == u"gloss") {
            ws = languages.Add();
            ws->SetLanguageType(TWdWritingSystemType::ltGloss);
            ws->SetIsIndexed(true);
            info.State = St::xmlGlossLanguage;
        }
    } else if (element.Is(u"lexiconlanguage")) {
        info.State = St::xmlLexiconLanguage;
        // In this older element the mere presence of "alt-index" marks an alternative language;
        // its value is not read here.
        if (element.HasAttribute(u"alt-index")) {
            ws = languages.Add();
            ws->SetLanguageType(TWdWritingSystemType::ltLexiconAlternative);
            olderForm = true;
        } else {
            ws = languages.Main();
        }
    } else {
        info.State = St::xmlGlossLanguage;
        ws = languages.Add();
        ws->SetLanguageType(TWdWritingSystemType::ltGloss);
        ws->SetIsIndexed(true);
        // A gloss language is shown with a label only if "major" is present and false; without the
        // attribute it counts as major.
        displayedWithLabel =
            element.HasAttribute(u"major") && !ConfigBoolFromString(element.Attribute(u"major"));
        olderForm = true;
    }
    // Assigned before the null test on purpose: an unknown type must also close the previous
    // language, or the elements that follow would change that one.
    info.Language = ws;
    if (!ws)
        return;
    if (element.HasAttribute(u"id"))
        ws->SetCode(element.Attribute(u"id"));
    if (element.HasAttribute(u"enabled"))
        ws->SetEnabled(ConfigBoolFromString(element.Attribute(u"enabled")));
    // Comes after the SetIsIndexed(true) given to gloss languages, so an explicit attribute
    // overrides that default.
    if (element.HasAttribute(u"index"))
        ws->SetIsIndexed(ConfigBoolFromString(element.Attribute(u"index")));
    // Set in every case, which for the "writingsystem" form means false until an
    // IsDisplayedWithLabel trait inside the element turns it on.
    ws->SetIsDisplayedWithLabel(displayedWithLabel);
    // Older files give the fonts of a language inside its element, by area, so its formats must exist
    // before those fonts are read.
    if (olderForm)
        FSettings->Formats().InitialiseWithLangSpecificFields(ws, &languages.Locales());
}

void TWdConfigFileParser::StartSortOrder(const TWdConfigElement& element) {
    TWdWritingSystem* ws = FParsingInfo->Language;
    if (!ws)
        return;
    TMzWritingSystemSorting& sorting = ws->Sorting();
    // Sort lines are added one at a time as their elements close, so the old order and rules must
    // go first or the new lines would be mixed with them.
    sorting.SortOrder().Clear();
    sorting.SetRules({});
    const QString type = element.Attribute(u"type");
    Style style = Style::ssCustomSimple;
    if (type == u"icu-rules")
        style = Style::ssIcuCustomRules;
    else if (type == u"icu-locale")
        style = Style::ssIcuLocale;
    else if (type == u"built-in")
        style = Style::ssBuiltIn;
    // The style has to be known before the first sort line ends, because EndLanguageElement uses
    // it to decide whether a line is a plain order line or an ICU rule. A missing or unknown type
    // counts as the simple custom order.
    sorting.SetSortingStyle(style);
    // Older files keep the lexicon's sort switch here; newer ones follow with a trait that sets it again.
    if (IsMainLanguageOpen())
        FSettings->SetIsSortNeeded(ConfigBoolFromString(element.Attribute(u"sort")));
}

// A trait goes to the open language if there is one, and only otherwise to the open format. The
// three lexicon-wide switches are accepted only inside the main language; in another language the
// same names are ignored.
void TWdConfigFileParser::StartTrait(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    const QString name = element.Attribute(u"name");
    const QString value = element.Attribute(u"value");
    const bool isTrue = ConfigBoolFromString(value);
    if (TWdWritingSystem* ws = info.Language) {
        if (name == u"IsDisplayedWithLabel")
            ws->SetIsDisplayedWithLabel(isTrue);
        else if (name == u"IsIndexed")
            ws->SetIsIndexed(isTrue);
        else if (IsMainLanguageOpen() && name == u"IsSortNeeded")
            FSettings->SetIsSortNeeded(isTrue);
        else if (IsMainLanguageOpen() && name == u"SortFromEnd")
            FSettings->SetIsFromEndSort(isTrue);
        else if (IsMainLanguageOpen() && name == u"HasPartOfSpeechIndex")
            FSettings->SetHasPartOfSpeechIndex(isTrue);
    } else if (info.Format) {
        // The casts tell which kind of format is open and give null for the other kind, so a trait
        // that does not suit the format is skipped. Both spellings of each name are accepted, but
        // the values must match exactly.
        auto* field = dynamic_cast<TWdFieldFormat*>(info.Format);
        auto* userStyle = dynamic_cast<TWdUserStyleFormat*>(info.Format);
        if (field && (name == u"link-style" || name == u"LinkStyle"))
            field->SetLinkStyle(LinkStyleFromName(value));
        else if (field && (name == u"label-style" || name == u"LabelStyle"))
            field->SetLabelStyle(LabelStyleFromName(value));
        else if (userStyle && (name == u"user-style-type" || name == u"UserStyleType"))
            userStyle->SetStyleType(value == u"XML" ? TWdUserStyleType::usXML : TWdUserStyleType::usQRV);
    }
    // The effects are one value, so the later of the two traits wins.
    int effects = 0;
    // Only a true value has an effect: "all-caps" set to false does not clear the effects already
    // set. If both traits are true, the second call to SetEffects decides.
    if (name == u"all-caps" && isTrue)
        effects = feAllCaps;
    else if (name == u"small-caps" && isTrue)
        effects = feSmallCaps;
    if (effects == 0)
        return;
    for (TWdFormatView* view : info.FormatViews)
        view->Style().SetEffects(effects);
}

// Applies language settings given as element text, once the closing tag has made the text
// complete. As with the opening tags, true means that the element belongs here, even if its
// content was dropped.
bool TWdConfigFileParser::EndLanguageElement(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    TWdWritingSystem* ws = info.Language;
    const bool inLanguage = info.State == St::xmlLexiconLanguage || info.State == St::xmlGlossLanguage;
    const QString& text = element.Text;
    if (element.Is(u"form") && element.ParentName == u"abbrev") {
        // The names are kept only inside a language element, so both the state and the open
        // language are checked.
        if (inLanguage && ws)
            ws->Abbreviations().Add(element.Attribute(u"lang"), text);
        return true;
    }
    // This list must be kept in step with the chain below: a name handled there but missing here
    // returns early and is never reached.
    static const QStringList kLanguageElements = {QStringLiteral("markerchar"),
                                                  QStringLiteral("lowercase"),
                                                  QStringLiteral("uppercase"),
                                                  QStringLiteral("caseline"),
                                                  QStringLiteral("ignorechars"),
                                                  QStringLiteral("alphabuttonsalphabet"),
                                                  QStringLiteral("inputbuttonsalphabet"),
                                                  QStringLiteral("sortline"),
                                                  QStringLiteral("alphabet"),
                                                  QStringLiteral("defaultfontname"),
                                                  QStringLiteral("recodexmappingfilename"),
                                                  QStringLiteral("languagecode")};
    if (!kLanguageElements.contains(element.Name))
        return false;
    if (!ws)
        return true;
    // The chain may end without a match for a recognised element. Sort lines are dropped when the
    // style is an ICU locale or built-in, and so is a language code whose type is not "ISO-639".
    if (element.Is(u"markerchar"))
        ws->SetMarkerChar(text);
    else if (element.Is(u"lowercase"))
        ws->CaseInfo().LoadLowerCase(text);
    else if (element.Is(u"uppercase"))
        ws->CaseInfo().LoadUpperCase(text);
    else if (element.Is(u"caseline"))
        AddCaseLine(text);
    else if (element.Is(u"ignorechars"))
        ws->Sorting().LoadIgnoreChars(text);
    else if (element.Is(u"alphabuttonsalphabet"))
        ws->AlphaButtons().LoadAlphabet(text);
    else if (element.Is(u"inputbuttonsalphabet"))
        ws->SpCharButtons().LoadAlphabet(text);
    else if (element.Is(u"sortline") && ws->Sorting().SortingStyle() == Style::ssCustomSimple)
        ws->Sorting().SortOrder().AddLineFromString(text);
    else if (element.Is(u"sortline") && ws->Sorting().SortingStyle() == Style::ssIcuCustomRules)
        ws->Sorting().AddRule(ConfigDecodeEntities(text));
    else if (element.Is(u"alphabet")) {
        // Without the attribute the visibility stays as it was; the alphabet itself is loaded
        // either way.
        if (element.HasAttribute(u"display"))
            ws->SetAlphabetVisible(ConfigBoolFromString(element.Attribute(u"display")));
        ws->LoadAlphabet(text);
    } else if (element.Is(u"defaultfontname"))
        ws->SetDefaultFontName(text);
    else if (element.Is(u"recodexmappingfilename"))
        ws->SetRecodexMappingFilename(text);
    else if (element.Is(u"languagecode") && element.Attribute(u"type") == u"ISO-639")
        ws->SetCode(text.trimmed());
    return true;
}

// Expects an open language, which EndLanguageElement has checked. A line without any characters
// adds no group.
void TWdConfigFileParser::AddCaseLine(const QString& text) {
    TWdWritingSystem* ws = FParsingInfo->Language;
    const QStringList group = CharListFromString(text);
    if (group.isEmpty())
        return;
    // Case associations load only from their "|"-separated form, so the groups read so far are written
    // back in that form with the new one appended.
    const TMzCaseAssociations& current = ws->CaseInfo().Case();
    // The existing groups are turned into text before the reload below replaces them. Two groups
    // held and one new one give three texts joined by two "|", which is why GroupToAssociationText
    // must never let an item bring in a "|" of its own.
    QStringList groups;
    for (int i = 0; i < current.Count(); ++i)
        groups.append(GroupToAssociationText(current[i]));
    groups.append(GroupToAssociationText(group));
    ws->CaseInfo().LoadCaseAssociations(groups.join(u'|'));
}
