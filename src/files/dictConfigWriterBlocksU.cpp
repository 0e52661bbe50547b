/*
 * Turns writing systems, formats, fonts and categories into indented XML lines at the end of the
 * TWdConfigLines the caller passes in. The four public Append functions are the entry points, and
 * the helpers above them each write one fragment at a fixed or passed-on indent. Nothing is kept
 * between calls except those lines, so the order of calls is the order of elements in the file,
 * and every opening line must be matched by its closing line in the same function. Settings that
 * the written object does not hold itself come in through TWdConfigWriteContext.
 */
#include "files/dictConfigWriterBlocksU.h"

#include "base/dictConfigValuesU.h"
#include "core/dictCategoryU.h"
#include "files/dictConfigLinesU.h"
#include "files/dictConfigNamesU.h"
#include "style/dictFormatsU.h"
#include "text/classCharListU.h"
#include "text/dictWritingSystemU.h"

namespace {

using L = TWdConfigLines;

QString S(const char16_t* text) {
    return QString::fromUtf16(text);
}

QString TypeAttribute(TWdWritingSystemType type) {
    switch (type) {
    case TWdWritingSystemType::ltLexiconMain:
        return L::Attr(S(u"type"), S(u"main"));
    case TWdWritingSystemType::ltLexiconAlternative:
        return L::Attr(S(u"type"), S(u"alt"));
    case TWdWritingSystemType::ltGloss:
        return L::Attr(S(u"type"), S(u"gloss"));
    // The switch has no default, so this case shares the return below with a value outside the
    // enumeration.
    case TWdWritingSystemType::ltNone:
        break;
    }
    // Without a type the line keeps the space that would have preceded it.
    return S(u" ");
}

void AppendTrait(TWdConfigLines& lines, int indent, const QString& name, bool value) {
    lines.Add(indent, S(u"<trait") + L::Attr(S(u"name"), name) + L::BoolAttr(S(u"value"), value) + S(u"/>"));
}

// The wrapper is written even when there are no names; a caller that wants the element left out
// must test the count itself, as is done for the abbreviations.
void AppendNames(TWdConfigLines& lines, const QString& element, const TWdDisplayNames& names) {
    lines.Add(3, u'<' + element + u'>');
    lines.AddForms(4, S(u"form"), names);
    lines.Add(3, S(u"</") + element + u'>');
    lines.Blank();
}

// The lower-case list, the upper-case list and the associations are independent, and each is left
// out when empty.
void AppendCase(TWdConfigLines& lines, const TMzWritingSystemCaseInfo& caseInfo) {
    if (!caseInfo.LowerCase().isEmpty())
        lines.AddElement(3, S(u"lowerCase"), CharListToString(caseInfo.LowerCase()));
    if (!caseInfo.UpperCase().isEmpty())
        lines.AddElement(3, S(u"upperCase"), CharListToString(caseInfo.UpperCase()));
    // Returning here avoids an empty caseAssociations element. It also skips the closing blank
    // line, so the sort order then follows directly.
    if (caseInfo.Case().Count() == 0)
        return;
    lines.Add(3, S(u"<caseAssociations>"));
    for (int i = 0; i < caseInfo.Case().Count(); ++i)
        lines.AddElement(4, S(u"caseLine"), CharListToString(caseInfo.Case()[i]));
    lines.Add(3, S(u"</caseAssociations>"));
    lines.Blank();
}

// Writes exactly one sortOrder element for each known style. Only the simple and rule-based styles
// have sortLine children; for the other two the type attribute says everything and the element
// closes itself.
void AppendSortOrder(TWdConfigLines& lines, const TMzWritingSystemSorting& sorting) {
    switch (sorting.SortingStyle()) {
    case TMzWritingSystemSortingStyle::ssCustomSimple:
        lines.Add(3, S(u"<sortOrder type=\"simple\">"));
        for (int i = 0; i < sorting.SortOrder().Count(); ++i)
            lines.AddElement(4, S(u"sortLine"), CharListToString(sorting.SortOrder()[i]));
        lines.Add(3, S(u"</sortOrder>"));
        break;
    case TMzWritingSystemSortingStyle::ssIcuCustomRules:
        lines.Add(3, S(u"<sortOrder type=\"icu-rules\">"));
        // The rule text goes through ProtectedText, so the line is put together by hand here
        // instead of with AddElement as in the simple style.
        for (const QString& rule : sorting.Rules())
            lines.Add(4, S(u"<sortLine>") + L::ProtectedText(rule) + S(u"</sortLine>"));
        lines.Add(3, S(u"</sortOrder>"));
        break;
    case TMzWritingSystemSortingStyle::ssIcuLocale:
        lines.Add(3, S(u"<sortOrder type=\"icu-locale\"/>"));
        break;
    case TMzWritingSystemSortingStyle::ssBuiltIn:
        lines.Add(3, S(u"<sortOrder type=\"built-in\"/>"));
        break;
    }
    lines.Blank();
}

// The child's name is derived from the wrapper's: "alphaButtons" holds "alphaButtonsAlphabet" and
// "inputButtons" holds "inputButtonsAlphabet". Renaming a wrapper therefore renames its child too.
void AppendButtons(TWdConfigLines& lines, const QString& element, const TWdAlphaButtons& buttons) {
    lines.Add(3, u'<' + element + L::BoolAttr(S(u"display"), buttons.Visible) +
                     L::Attr(S(u"width"), buttons.Width) + L::Attr(S(u"height"), buttons.Height) + u'>');
    lines.AddElement(4, element + S(u"Alphabet"), CharListToString(buttons.Alphabet));
    lines.Add(3, S(u"</") + element + u'>');
}

// Called for the main writing system only; the other writing systems get no alphabet, alphabet
// buttons or alphaSelect element.
void AppendMainAlphabet(TWdConfigLines& lines, const TWdWritingSystem& ws) {
    lines.Blank();
    lines.AddElement(3, S(u"alphabet"), CharListToString(ws.Alphabet()),
                     L::BoolAttr(S(u"display"), ws.AlphabetVisible()));
    AppendButtons(lines, S(u"alphaButtons"), ws.AlphaButtons());
    // Only asLexicalCitationForm gives "lc"; every other selection is written as "lx".
    const bool byCitation = ws.AlphaSelect() == TLingAlphaSelect::asLexicalCitationForm;
    lines.Add(3, S(u"<alphaSelect") + L::Attr(S(u"selectby"), byCitation ? S(u"lc") : S(u"lx")) + S(u"/>"));
}

void AppendKeyboardsAndFont(TWdConfigLines& lines, const TWdWritingSystem& ws,
                            const TWdConfigWriteContext& context) {
    const bool rtl = ws.TextDirection() == Qt::RightToLeft;
    lines.Add(3, S(u"<textDirection") + L::Attr(S(u"dir"), ConfigDirectionToString(rtl)) + S(u"/>"));
    // The two keyboard elements do not exclude each other: a writing system with both a keyboard
    // and a Keyman keyboard name gets both lines, and one with neither gets none.
    if (ws.GetHasKeyboard())
        lines.Add(3, S(u"<keyboard") + L::Attr(S(u"id"), QString::number(ws.KeyboardId())) +
                         L::Attr(S(u"name"), ws.GetKeyboardName()) + S(u"/>"));
    if (!ws.KeymanKeyboardName().isEmpty())
        lines.Add(3, S(u"<keymanKeyboard") + L::Attr(S(u"name"), ws.KeymanKeyboardName()) + S(u"/>"));
    lines.Blank();
    lines.AddElement(3, S(u"defaultFontName"), ws.GetDefaultFontName());
    // Without a conversion the mapping file name is not written, even if the writing system still
    // holds one.
    if (!ws.NeedsUnicodeConvert())
        return;
    // The mapping is written as stored: a bare name is looked for in the program's own folder, which a
    // path written out would pin to this installation.
    const QString mapping = context.Mode == TWdConfigFileWriteMode::cfDistribute
                                ? BareFileName(ws.RecodexMappingFilename())
                                : ws.RecodexMappingFilename();
    // In cfDistribute mode the name has lost its folder by now, so the distributed file does not
    // carry a path from this machine.
    lines.Blank();
    lines.Add(3, S(u"<encodingConversion>"));
    lines.AddElement(4, S(u"RecodexMappingFilename"), mapping);
    lines.Add(3, S(u"</encodingConversion>"));
}

// A format without a writing system gets no lang attribute at all. With one, the code is preferred
// and the output name stands in when the code is empty.
QString FormatLangAttribute(const TWdFormat& format) {
    const TWdWritingSystem* ws = format.WritingSystem();
    if (!ws)
        return QString();
    const QString code = ws->GetCode();
    return L::Attr(S(u"lang"), code.isEmpty() ? ws->GetOutputName() : code);
}

void AppendView(TWdConfigLines& lines, const TWdFormatView& view) {
    lines.Add(3, S(u"<view") + L::Attr(S(u"type"), FormatViewTypeName(view.ViewType())) + u'>');
    // The font name decides for the whole block: a style with no font name loses its size, colour
    // and effects in the file as well.
    if (!view.Style().FontName().isEmpty())
        AppendFontBlock(lines, 4, view.Style());
    if (view.Labels().Count() > 0) {
        lines.Add(4, S(u"<label>"));
        lines.AddForms(5, S(u"form"), view.Labels());
        lines.Add(4, S(u"</label>"));
    }
    lines.Add(3, S(u"</view>"));
}

// Writes one format with its parts in a fixed order: user-style type, description, views, then the
// field traits. The dynamic casts add the parts that only one kind of format has, so a new kind
// with its own settings needs its own branch here.
void AppendFormat(TWdConfigLines& lines, const TWdFormat& format) {
    QString head = S(u"<format") + L::Attr(S(u"type"), FormatTypeName(format.FormatType()));
    if (!format.Tag().isEmpty())
        head += L::Attr(S(u"tag"), format.Tag());
    lines.Add(2, head + FormatLangAttribute(format) + u'>');
    if (const auto* userStyle = dynamic_cast<const TWdUserStyleFormat*>(&format)) {
        // Any style type other than usXML is written as "QRV".
        const bool isXml = userStyle->StyleType() == TWdUserStyleType::usXML;
        lines.Add(3, S(u"<trait name=\"user-style-type\"") +
                         L::Attr(S(u"value"), isXml ? S(u"XML") : S(u"QRV")) + S(u"/>"));
    }
    if (!format.Description().isEmpty())
        lines.Add(3, S(u"<description>") + L::ProtectedText(format.Description()) + S(u"</description>"));
    for (int i = 0; i < format.Views().Count(); ++i)
        AppendView(lines, *format.Views().Item(i));
    // These two traits come after the views and are written for each field format, whatever the
    // styles are.
    if (const auto* field = dynamic_cast<const TWdFieldFormat*>(&format)) {
        lines.Add(3, S(u"<trait name=\"link-style\"") +
                         L::Attr(S(u"value"), LinkStyleName(field->LinkStyle())) + S(u"/>"));
        lines.Add(3, S(u"<trait name=\"label-style\"") +
                         L::Attr(S(u"value"), LabelStyleName(field->LabelStyle())) + S(u"/>"));
    }
    lines.Add(2, S(u"</format>"));
    lines.Blank();
}

// Calls itself for the subcategories, so the depth of the output follows the depth of the tree.
void AppendCategory(TWdConfigLines& lines, int indent, const TWdCategory& category) {
    // Codes go out as plain text: named HTML entities would make the file unreadable to XML parsers.
    if (category.DomainName().isEmpty())
        lines.Add(indent, S(u"<category>"));
    else
        lines.Add(indent, S(u"<category") + L::Attr(S(u"code"), category.DomainName()) + u'>');
    if (category.DisplayNames().Count() > 0) {
        lines.Add(indent + 1, S(u"<displayNames>"));
        lines.AddForms(indent + 2, S(u"displayName"), category.DisplayNames(), true);
        lines.Add(indent + 1, S(u"</displayNames>"));
    }
    if (category.Descriptions().Count() > 0) {
        lines.Add(indent + 1, S(u"<descriptions>"));
        lines.AddForms(indent + 2, S(u"description"), category.Descriptions(), true);
        lines.Add(indent + 1, S(u"</descriptions>"));
    }
    // The wrapper takes one level and the children the next, hence the step of two: a category at
    // indent 2 opens its wrapper at 3 and its children at 4, and their children stand at 6. A
    // category without children gets no wrapper.
    if (category.Count() > 0) {
        lines.Add(indent + 1, S(u"<categories>"));
        for (int i = 0; i < category.Count(); ++i)
            AppendCategory(lines, indent + 2, *category.Items(i));
        lines.Add(indent + 1, S(u"</categories>"));
    }
    lines.Add(indent, S(u"</category>"));
    lines.Blank();
}

} // namespace

// lastIndexOf gives -1 for a separator that is not there, so the larger index is the last
// separator of either kind. For "maps\old/a.map" the indexes are 8 and 4, and the result starts at
// 9 with "a.map". With no separator, -1 + 1 = 0 keeps the whole name; a path that ends in a
// separator gives an empty name.
QString BareFileName(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

// Writes one complete writingSystem element. The isMain flag decides between two sets of parts:
// the main one gets the lexicon-wide switches and the alphabet, the others get the label and index
// traits. Everything else is common to both.
void AppendWritingSystemBlock(TWdConfigLines& lines, const TWdWritingSystem& ws, bool isMain,
                              const TWdConfigWriteContext& context) {
    lines.Blank();
    lines.Add(2, S(u"<writingSystem") + L::Attr(S(u"id"), ws.GetCode()) + TypeAttribute(ws.LanguageType()) +
                     L::BoolAttr(S(u"enabled"), ws.Enabled()) + u'>');
    AppendNames(lines, S(u"displayNames"), ws.DisplayNames());
    if (ws.Abbreviations().Count() > 0)
        AppendNames(lines, S(u"abbrev"), ws.Abbreviations());
    // The marker character is written only when the context says IsSfm, even if the writing system
    // has one.
    if (!ws.MarkerChar().isEmpty() && context.IsSfm) {
        lines.AddElement(3, S(u"markerChar"), ws.MarkerChar());
        lines.Blank();
    }
    if (!isMain) {
        AppendTrait(lines, 3, S(u"IsDisplayedWithLabel"), ws.IsDisplayedWithLabel());
        AppendTrait(lines, 3, S(u"IsIndexed"), ws.IsIndexed());
        lines.Blank();
    }
    AppendCase(lines, ws.CaseInfo());
    AppendSortOrder(lines, ws.Sorting());
    if (isMain) {
        // These three values come from the context, because they belong to the lexicon and not to
        // the writing system object.
        AppendTrait(lines, 3, S(u"IsSortNeeded"), context.IsSortNeeded);
        AppendTrait(lines, 3, S(u"SortFromEnd"), context.IsFromEndSort);
        AppendTrait(lines, 3, S(u"HasPartOfSpeechIndex"), context.HasPartOfSpeechIndex);
        lines.Blank();
    }
    lines.AddElement(3, S(u"ignoreChars"), CharListToString(ws.Sorting().Ignore()));
    lines.Add(3, S(u"<ignoreSpaces") + L::BoolAttr(S(u"ignore"), ws.Sorting().IgnoreSpaces()) + S(u"/>"));
    if (isMain)
        AppendMainAlphabet(lines, ws);
    lines.Blank();
    AppendButtons(lines, S(u"inputButtons"), ws.SpCharButtons());
    lines.Blank();
    AppendKeyboardsAndFont(lines, ws, context);
    lines.Add(2, S(u"</writingSystem>"));
}

// The indent is a parameter because the block is nested at different depths; a format view, for
// example, asks for 4. Children go one level deeper.
void AppendFontBlock(TWdConfigLines& lines, int indent, const TMzFontStyleInfo& font) {
    lines.Add(indent, S(u"<font>"));
    lines.AddElement(indent + 1, S(u"name"), font.FontName());
    lines.AddElement(indent + 1, S(u"size"), QString::number(font.Size()));
    lines.Add(indent + 1, S(u"<style") + L::BoolAttr(S(u"bold"), font.IsBold()) +
                              L::BoolAttr(S(u"italic"), font.IsItalic()) +
                              L::BoolAttr(S(u"underline"), font.IsUnderline()) + S(u" />"));
    // Effects is a set of bits, tested one by one, so both traits can appear. An effect that is
    // off is simply left out and not written as false.
    if (font.Effects() & feAllCaps)
        lines.Add(indent + 1, S(u"<trait name=\"all-caps\" value=\"true\"/>"));
    if (font.Effects() & feSmallCaps)
        lines.Add(indent + 1, S(u"<trait name=\"small-caps\" value=\"true\"/>"));
    lines.AddElement(indent + 1, S(u"color"), ColorToName(font.Color()));
    // A negative line height means there is none to write; zero still counts as a value and is
    // written.
    if (font.LineHeight() >= 0)
        lines.AddElement(indent + 1, S(u"line-height"), QString::number(font.LineHeight()));
    // A character set of 1 is left out of the file.
    if (font.Charset() != 1)
        lines.Add(indent + 1, S(u"<charset") + L::Attr(S(u"code"), font.Charset()) + S(u"/>"));
    lines.Add(indent, S(u"</font>"));
}

// Formats keep the order of the list, and the formatting element is written even when the list is
// empty.
void AppendFormattingBlock(TWdConfigLines& lines, const TWdFormats& formats) {
    lines.Add(1, S(u"<formatting>"));
    for (int i = 0; i < formats.Count(); ++i)
        AppendFormat(lines, *formats.Item(i));
    lines.Add(1, S(u"</formatting>"));
}

// Only the user-defined style writes its categories out. The other two are fully described by
// attributes, so they write one self-closing element and return before the tree is reached.
void AppendCategoriesBlock(TWdConfigLines& lines, const TWdCategories& categories) {
    const QString visible = L::BoolAttr(S(u"visible"), categories.Visible());
    switch (categories.CategoryStyle()) {
    case TWdCategoryStyle::csTSQVennic:
        lines.Add(1, S(u"<categories") + visible + S(u" style=\"tsq\"") +
                         L::Attr(S(u"version"), categories.Version()) + S(u"/>"));
        return;
    case TWdCategoryStyle::csKovaRange:
        lines.Add(1, S(u"<categories") + visible + S(u" style=\"kova-range\"/>"));
        return;
    case TWdCategoryStyle::csUserDefined:
        break;
    }
    lines.Add(1, S(u"<categories") + visible + S(u" style=\"user\">"));
    // Top-level categories start at indent 2, inside the element at 1; AppendCategory works out
    // the deeper levels from there.
    for (int i = 0; i < categories.Count(); ++i)
        AppendCategory(lines, 2, *categories.Items(i));
    lines.Add(1, S(u"</categories>"));
}
