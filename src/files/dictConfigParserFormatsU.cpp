// The format, view and font elements of the configuration reader, with the older forms that gave fonts
// by style name or by area.

#include "base/dictConfigValuesU.h"
#include "core/dictSettingsU.h"
#include "files/dictConfigFileParserU.h"
#include "files/dictConfigNamesU.h"
#include "style/dictFormatsU.h"
#include "text/dictWritingSystemsU.h"

#include <algorithm>
#include <vector>

namespace {

using F = TWdFormatType;
using St = TXmlParsingState;
using V = TWdFormatViewType;

// Relies on the declaration order of the enumeration: each member between ftTreeView and
// ftEncycInfo counts as language-specific. Moving or inserting a member there changes which
// formats StartFormat refuses without a writing system.
bool IsLanguageSpecificType(F type) {
    return type >= F::ftTreeView && type <= F::ftEncycInfo;
}

/// One row of the area table of older files: which formats' views a font applies to.
struct TOldArea {
    const char16_t* Name;
    std::initializer_list<F> Types;
    V ViewType;
};

// Must be defined before kOldAreas, whose "definition" row copies it. Copying an initializer_list
// shares the underlying array instead of duplicating it, and that array lives as long as this
// namespace-scope object.
const std::initializer_list<F> kDefinitionTypes = {
    F::ftExample, F::ftCrossRef,        F::ftVariant, F::ftMainEntryCrossRef,
    F::ftMorph,   F::ftLexicalFunction, F::ftParadigm};

// Areas with a "-small" twin are listed once; the twin takes the multiple-entry view.
const TOldArea kOldAreas[] = {
    {u"list", {F::ftTreeView}, V::fvtInterface},
    {u"gloss", {F::ftGloss}, V::fvtSingle},
    {u"definition", kDefinitionTypes, V::fvtSingle},
    {u"input-box", {F::ftInputBox}, V::fvtInterface},
    {u"entry-name", {F::ftEntryName}, V::fvtSingle},
    {u"phonetic", {F::ftPhoneticForm}, V::fvtSingle},
    {u"label", {F::ftMiniHeading}, V::fvtSingle},
    {u"language-label", {F::ftLanguageLabel}, V::fvtSingle},
    {u"reference", {F::ftExampleReference}, V::fvtSingle},
    {u"scientific", {F::ftScientific}, V::fvtSingle},
    {u"category", {F::ftCategory}, V::fvtSingle},
    {u"category-index", {F::ftCategoryIndex}, V::fvtInterface},
    {u"category-description", {F::ftCategoryDescription}, V::fvtMultiple},
    {u"encyc", {F::ftEncycInfo}, V::fvtSingle},
    {u"sub-entry", {F::ftSubEntry}, V::fvtSingle},
    {u"part-of-speech", {F::ftPartOfSpeech}, V::fvtSingle},
    {u"borrowed-word", {F::ftBorrowedWord}, V::fvtSingle},
    {u"etymology", {F::ftEtymology}, V::fvtSingle},
    {u"input-buttons", {F::ftInputButtons}, V::fvtInterface},
    {u"alpha-buttons", {F::ftAlphaButtons}, V::fvtInterface},
};

} // namespace

// Handles the opening tag of an element and returns whether it was recognised, even if it then had
// no effect. StartView and StartOldFont fill FormatViews, and the style, charset and text elements
// that follow inside the font are applied to each view in that list.
bool TWdConfigFileParser::StartFormatElement(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    if (element.Is(u"label") && element.ParentName == u"labels") {
        StartOldLabel(element);
    } else if (element.Is(u"format")) {
        StartFormat(element);
    } else if (element.Is(u"view")) {
        StartView(element);
    } else if (element.Is(u"font")) {
        // A font inside a view needs no work here, because StartView has already put that view in
        // the list. A font anywhere else is in the older form and has to find its views by style
        // name or area.
        if (element.ParentName != u"view")
            StartOldFont(element);
    } else if (element.Is(u"style") && element.ParentName == u"font") {
        // The flags are gathered first and set in one call, so bold and italic together arrive as
        // fsBold | fsItalic.
        int style = 0;
        if (ConfigBoolFromString(element.Attribute(u"bold")))
            style |= fsBold;
        if (ConfigBoolFromString(element.Attribute(u"italic")))
            style |= fsItalic;
        if (ConfigBoolFromString(element.Attribute(u"underline")))
            style |= fsUnderline;
        for (TWdFormatView* view : info.FormatViews)
            view->Style().SetStyle(style);
    } else if (element.Is(u"charset") && element.ParentName == u"font") {
        const int charset = ConfigIntFromString(element.Attribute(u"code"), 1);
        for (TWdFormatView* view : info.FormatViews)
            view->Style().SetCharset(charset);
    } else if (element.Is(u"fieldformat")) {
        StartFieldFormat(element);
    } else if (element.Is(u"userstyle")) {
        StartUserStyle(element);
    } else {
        return false;
    }
    return true;
}

// Finds or creates the field format for a label tag and leaves it open in info.Format for the
// elements inside the label. Types other than the two listed return before the state or the open
// format is touched.
void TWdConfigFileParser::StartOldLabel(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    const QString type = element.Attribute(u"type");
    F formatType = F::ftNone;
    if (type == u"lexical-function")
        formatType = F::ftLexicalFunction;
    else if (type == u"paradigm")
        formatType = F::ftParadigm;
    else
        return;
    info.State = St::xmlLabel;
    TWdFormats& formats = FSettings->Formats();
    TWdWritingSystem* main = FSettings->GetLanguage();
    const QString tag = element.Attribute(u"text");
    TWdFieldFormat* format = formats.GetFieldFormat(formatType, tag, main);
    if (!format) {
        format = formats.AddFieldFormat(formatType, tag, main);
        // A new tagged format starts with the settings of the untagged format of the same type, if
        // there is one. The tag is set after Assign so that the copy ends up with its own tag,
        // whatever Assign brought over.
        if (const TWdFieldFormat* untagged = formats.GetFieldFormat(formatType, QString(), main)) {
            format->Assign(*untagged);
            format->SetTag(tag);
        }
        // Only a newly created format gets the tag as its English label; one that already existed
        // keeps the labels it has.
        if (TWdFormatView* single = format->GetSingleEntryView())
            single->Labels().Add(QStringLiteral("en"), tag);
    }
    info.Format = format;
    // Without the attribute the link style stays as it is, which for a new format means the style
    // copied from the untagged one.
    if (element.HasAttribute(u"hyperlink"))
        format->SetLinkStyle(ConfigBoolFromString(element.Attribute(u"hyperlink"))
                                 ? TWdFieldLinkStyle::flsEntryLink
                                 : TWdFieldLinkStyle::flsNone);
}

// Opens the format that the views and traits inside the element will change, adding it if it does
// not exist yet.
void TWdConfigFileParser::StartFormat(const TWdConfigElement& element) {
    const F type = FormatTypeFromName(element.Attribute(u"type"));
    const QString tag = element.Attribute(u"tag");
    TWdWritingSystem* ws = nullptr;
    if (element.HasAttribute(u"lang"))
        ws = FSettings->WritingSystems().GetLanguageFromName(element.Attribute(u"lang"));
    const bool needsTag = type == F::ftNotes || type == F::ftCustomField || type == F::ftUserStyle;
    // Notes, custom fields and user styles need a tag to tell them apart, and language-specific
    // types need a writing system that is known by the given name. An element without these is
    // skipped before anything is added.
    if ((needsTag && tag.isEmpty()) || (!ws && IsLanguageSpecificType(type)))
        return;
    TWdFormats& formats = FSettings->Formats();
    // This has to be determined before FindOrAdd, after which the format exists in either case and
    // a new style could no longer be recognised.
    const bool isNewUserStyle = type == F::ftUserStyle && !formats.GetFormat(type, tag, ws);
    FParsingInfo->Format = formats.FindOrAdd(type, tag, ws);
    // The file does not say which user styles the user may delete: the ones the program reserves stay.
    if (isNewUserStyle)
        FParsingInfo->Format->SetCanDelete(!TWdFormats::IsReservedUserStyleName(tag));
}

// Adds to the list rather than replacing it. The view is skipped when no format is open or when
// the open format has no view of the named type.
void TWdConfigFileParser::StartView(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    if (!info.Format)
        return;
    if (TWdFormatView* view =
            info.Format->Views().GetView(FormatViewTypeFromName(element.Attribute(u"type"))))
        info.FormatViews.push_back(view);
}

void TWdConfigFileParser::StartOldFont(const TWdConfigElement& element) {
    // Without this the settings of this font would also reach the views chosen for an earlier one.
    // If no view is found below, the list stays empty and the font's settings are dropped.
    FParsingInfo->FormatViews.clear();
    if (element.HasAttribute(u"style"))
        CollectOldStyleViews(element);
    else
        CollectOldAreaViews(element.Attribute(u"area"));
}

// Looks first under the open writing system, then without one. The order matters when both exist:
// the format of the language wins.
TWdFormat* TWdConfigFileParser::FindOldFormat(TWdFormatType type, const QString& tag) const {
    const TWdFormats& formats = FSettings->Formats();
    if (TWdFormat* format = formats.GetFormat(type, tag, FParsingInfo->Language))
        return format;
    // Language-independent fields have their format without a writing system.
    return formats.GetFormat(type, tag, nullptr);
}

void TWdConfigFileParser::CollectOldStyleViews(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    const QString style = element.Attribute(u"style");
    const F type = FormatTypeFromName(style);
    // Notes formats are told apart by tag, but the older style name carries none, so "notes" is
    // tied to the one tag used here.
    const QString tag = type == F::ftNotes ? QStringLiteral("anthropology") : QString();
    TWdFormat* format = type == F::ftNone ? nullptr : FindOldFormat(type, tag);
    // An unknown style name, or a style without a format, falls back to the format that is open,
    // such as the one set by StartOldLabel or StartUserStyle.
    if (!format)
        format = info.Format;
    if (!format)
        return;
    // The small variant selects the multiple-entry view; any other value, or none, selects the
    // first view of the format. For example, style "example" with variant "small" changes the
    // multiple-entry view of the example format.
    const bool small = element.Attribute(u"variant") == u"small";
    TWdFormatView* view = small ? format->Views().GetView(V::fvtMultiple) : format->Views().First();
    if (view)
        info.FormatViews.push_back(view);
}

// Turns an area name into format types and one view type, then collects the matching views. "
// Definition-Small " is trimmed and lower-cased, loses the six characters of "-small", and finds
// the "definition" row: seven types, with the view changed from single to multiple.
void TWdConfigFileParser::CollectOldAreaViews(const QString& area) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    const QString name = area.trimmed().toLower();
    const bool small = name.endsWith(QStringLiteral("-small"));
    const QString base = small ? name.chopped(6) : name;
    std::vector<F> types;
    V viewType = V::fvtSingle;
    if (base == u"title") {
        // A gloss language titles with a format of its own; main and alternative languages with the entry
        // name.
        const bool gloss = info.Language && info.Language->GetIsGlossLanguage();
        types = {gloss ? F::ftTitle : F::ftEntryName};
    } else {
        const auto row =
            std::find_if(std::begin(kOldAreas), std::end(kOldAreas),
                         [&base](const TOldArea& item) { return base == QStringView(item.Name); });
        // An unknown area leaves the list empty, so the font's settings have nothing to act on.
        if (row == std::end(kOldAreas))
            return;
        types.assign(row->Types.begin(), row->Types.end());
        viewType = row->ViewType;
    }
    if (small) {
        // Only the single-entry areas have a "-small" twin, which styles the multiple-entry view.
        if (viewType != V::fvtSingle || base == u"title")
            return;
        viewType = V::fvtMultiple;
    }
    // A type without a format, or whose format lacks this view, is passed over and the remaining
    // types still receive the font.
    for (F type : types) {
        TWdFormat* format = FindOldFormat(type, QString());
        if (TWdFormatView* view = format ? format->Views().GetView(viewType) : nullptr)
            info.FormatViews.push_back(view);
    }
}

// Sends the settings of one field area partly to the lexicon settings and partly to the link style
// of a format. An area not listed here is ignored, although StartFormatElement still reports the
// element as recognised.
void TWdConfigFileParser::StartFieldFormat(const TWdConfigElement& element) {
    const QString area = element.TrimmedAttribute(u"area").toLower();
    TWdFormats& formats = FSettings->Formats();
    if (area == u"phonetic") {
        FSettings->SetPhoneticStyle(ConfigIntFromString(element.Attribute(u"style"), 3));
        FSettings->SetPhoneticBiDiMode(ConfigIsRightToLeft(element.Attribute(u"dir")) ? Qt::RightToLeft
                                                                                      : Qt::LeftToRight);
    } else if (area == u"reference") {
        FSettings->SetExampleRefStyle(ConfigIntFromString(element.Attribute(u"style"), 3));
        // Any position other than "after", including a missing one, puts the reference before the
        // example.
        FSettings->SetRefAfterExample(element.TrimmedAttribute(u"position") == u"after");
    } else if (area == u"example-gloss") {
        FSettings->SetExampleGlossStyle(ConfigIntFromString(element.Attribute(u"style"), 0));
    } else if (area == u"morphology") {
        TWdFieldFormat* morph = formats.GetFieldFormat(F::ftMorph, FSettings->GetLanguage());
        // The link style changes only if the format exists and the attribute is present; an absent
        // attribute is not read as "false". The scientific area below follows the same rule.
        if (morph && element.HasAttribute(u"links"))
            morph->SetLinkStyle(ConfigBoolFromString(element.Attribute(u"links"))
                                    ? TWdFieldLinkStyle::flsMorphologyLink
                                    : TWdFieldLinkStyle::flsNone);
    } else if (area == u"scientific") {
        TWdFieldFormat* scientific = formats.GetFieldFormat(F::ftScientific);
        if (scientific && element.HasAttribute(u"weblink"))
            scientific->SetLinkStyle(ConfigBoolFromString(element.Attribute(u"weblink"))
                                         ? TWdFieldLinkStyle::flsGoogleLink
                                         : TWdFieldLinkStyle::flsNone);
    } else if (area == u"part-of-speech") {
        FSettings->SetPartOfSpeechCase(
            TWdLexiconConfig::GetPartOfSpeechCaseFromName(element.Attribute(u"case")));
    }
}

// Makes the named user style the open format, so that the fonts and traits that follow apply to
// it.
void TWdConfigFileParser::StartUserStyle(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    info.State = St::xmlUserStyle;
    const QString name = element.TrimmedAttribute(u"name");
    TWdFormats& formats = FSettings->Formats();
    TWdUserStyleFormat* format = formats.GetUserFormat(name);
    if (!format) {
        // The type attribute counts only when the style is created here; an existing style keeps
        // its type. The comparison is exact, so "xml" in lower case gives usQRV.
        const bool isXml = element.TrimmedAttribute(u"type") == u"XML";
        format = formats.AddUserStyleFormat(isXml ? TWdUserStyleType::usXML : TWdUserStyleType::usQRV, name);
        format->SetCanDelete(!TWdFormats::IsReservedUserStyleName(name));
    }
    info.Format = format;
}

// Applies the settings that are given as element text, which is complete only at the closing tag;
// settings given as attributes were already applied by StartFormatElement. The result says whether
// the element belongs here, not whether a view was changed.
bool TWdConfigFileParser::EndFontElement(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    if (element.Is(u"form") && element.ParentName == u"label") {
        // Every view in the list gets the label, and with an empty list the element is still
        // reported as handled.
        for (TWdFormatView* view : info.FormatViews)
            view->Labels().Add(element.Attribute(u"lang"), element.Text);
        return true;
    }
    if (element.ParentName != u"font")
        return false;
    const QString& text = element.Text;
    for (TWdFormatView* view : info.FormatViews) {
        TMzFontStyleInfo& style = view->Style();
        if (element.Is(u"name"))
            style.SetFontName(text);
        else if (element.Is(u"size"))
            style.SetSize(ConfigIntFromString(text, 10));
        else if (element.Is(u"color"))
            style.SetColor(ColorFromName(text.trimmed()));
        else if (element.Is(u"line-height"))
            style.SetLineHeight(ConfigIntFromString(text, -1));
    }
    // Decided by the name alone, so a font child is recognised even when the list of views is
    // empty and the loop did nothing.
    return element.Is(u"name") || element.Is(u"size") || element.Is(u"color") || element.Is(u"line-height");
}
