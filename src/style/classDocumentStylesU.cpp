/*
 * Turns paragraph and character styles into two kinds of output: CSS rules, and rich-text
 * style-sheet entries with the codes that open a paragraph or a run. The base style holds the
 * shared font fields and writes their CSS part, while each kind of style adds its own properties
 * around it. Rich text names fonts and colours by table row, so the font and colour tables must be
 * built from the styles first, then the row numbers stored in the styles, and only then the
 * character codes written. The CSS side needs no such preparation.
 */
#include "style/classDocumentStylesU.h"

#include "style/classFontTablesU.h"
#include "style/classRtfTextU.h"
#include "text/classAccentFoldingU.h"

using namespace Qt::StringLiterals;

namespace {
// Centimetres with two decimals and a point, whatever the user's locale: QString::number never
// localises.
QString TwoDecimals(double value) {
    return QString::number(value, 'f', 2);
}

// Left is the answer for every value not listed, so the rule always gets a valid text-align
// keyword.
QString AlignmentName(TMzTextAlignment alignment) {
    switch (alignment) {
    case TMzTextAlignment::txJustified:
        return u"justify"_s;
    case TMzTextAlignment::txCenter:
        return u"center"_s;
    default:
        return u"left"_s;
    }
}

// A font name that cannot leave its quoted CSS string.
QString QuotedFamily(const QString& family) {
    // Offending characters are dropped, not escaped: Foo"; }Bar comes out as "Foo Bar". A name
    // made only of such characters gives an empty pair of quotes, and the fallback families after
    // it then apply.
    QString out;
    for (const QChar ch : family)
        if (ch != u'"' && ch != u'\\' && ch != u'<' && ch != u'>' && ch != u';' && ch != u'{' && ch != u'}' &&
            ch.unicode() >= 0x20)
            out += ch;
    return u'"' + out + u'"';
}
} // namespace

bool StyleNamesEqual(const QString& a, const QString& b) {
    return CompareAsciiCaseInsensitive(a, b) == 0;
}

// The name, display name and number are copied too, so the target takes over the identity of the
// source. A caller that wants a separate style must set these three again afterwards, as
// TMzParagraphStyles::Copy does.
void TMzStyle::Assign(const TMzStyle* source) {
    if (!source)
        return;
    FName = source->FName;
    FDisplayName = source->FDisplayName;
    FIndex = source->FIndex;
    FFontName = source->FFontName;
    FFontSize = source->FFontSize;
    FColor = source->FColor;
    FFontStyles = source->FFontStyles;
    FFontEffects = source->FFontEffects;
    FISOLanguageCode = source->FISOLanguageCode;
    FColorIndex = source->FColorIndex;
    FFontIndex = source->FFontIndex;
    FRTFLangCode = source->FRTFLangCode;
}

void TMzStyle::SetFont(const QString& fontName, int fontSize, int styles, TMzColor color) {
    FFontName = fontName;
    FFontSize = fontSize;
    FFontStyles = styles;
    FColor = color;
}

QString TMzStyle::CssFontDeclarations() const {
    if (FFontName.isEmpty())
        return {};
    // Sizes are whole points, so the decimals are fixed text: 12 gives "12.0pt".
    QString css = u"font-size:"_s + QString::number(FFontSize) + u".0pt;"_s;
    if (FFontStyles & sfItalic)
        css += u"font-style:italic;"_s;
    // The weight is written even when it is normal, because CSS inherits it: a span in a bold
    // paragraph would otherwise turn bold as well.
    css += (FFontStyles & sfBold) ? u"font-weight:bold;"_s : u"font-weight:normal;"_s;
    if (FFontStyles & sfUnderline)
        css += u"text-decoration:underline;"_s;
    if (FFontEffects & seAllCaps)
        css += u"text-transform:uppercase;"_s;
    if (FFontEffects & seSmallCaps)
        css += u"font-variant:small-caps;"_s;
    css += u"font-family:"_s + QuotedFamily(FFontName) +
           u",\"Lucida Sans Unicode\",\"Arial Unicode MS\",Arial,sans-serif;"_s;
    return css + u"color:"_s + ColorToName(FColor) + u';';
}

// Each tab has its own allocation, so the returned pointer stays valid while more tabs are added.
// It dies with Clear or Assign.
TMzStyleTab* TMzStyleTabs::Add(TMzTabAlign align, TMzTabLeaderStyle leader, double position) {
    FList.push_back(std::make_unique<TMzStyleTab>(TMzStyleTab{align, position, leader}));
    return FList.back().get();
}

// Makes deep copies, so the two lists never share a tab. Without the self-check, Clear would empty
// the source before it is read.
void TMzStyleTabs::Assign(const TMzStyleTabs& source) {
    if (&source == this)
        return;
    Clear();
    for (const auto& tab : source.FList)
        FList.push_back(std::make_unique<TMzStyleTab>(*tab));
}

QString TMzParagraphStyle::HTMLStyleDefinition() const {
    // The margin shorthand must come before the single margins, since it would reset them. The
    // left margin shifts the whole paragraph and the negative text-indent pulls its first line
    // back: left 1 and hanging 0.5 give "margin-left:1.00cm;text-indent:-0.50cm", so the first
    // line starts at 0.5 cm. The minus sign is fixed text and relies on the hanging indent never
    // being negative, which SetAlignmentAndIndent ensures.
    QString css = u"p."_s + Name() + u" {"_s + CssFontDeclarations() + u"text-align:"_s +
                  AlignmentName(FTextAlignment) + u";margin:0cm;margin-top:"_s +
                  QString::number(FBeforeParagraphPts) + u".0pt;margin-bottom:"_s +
                  QString::number(FAfterParagraphPts) + u".0pt;margin-left:"_s + TwoDecimals(FLeftIndent) +
                  u"cm;text-indent:-"_s + TwoDecimals(FHangingIndent) + u"cm;"_s;
    // Single spacing writes no line-height and leaves the choice to the browser.
    if (FLineSpacingType == TMzLineSpacingType::lsDouble)
        css += u"line-height:200%;"_s;
    else if (FLineSpacingType == TMzLineSpacingType::lsExactly)
        css += u"line-height:"_s + QString::number(FLineSpacingPts) + u".0pt;"_s;
    if (FKeepWithNext)
        css += u"page-break-after:avoid;"_s;
    return css + u'}';
}

void TMzParagraphStyle::Assign(const TMzStyle* source) {
    TMzStyle::Assign(source);
    // A null source or a style of another kind fails the cast. In the second case the shared
    // fields have already been copied and the paragraph fields keep their values.
    const auto* paragraph = dynamic_cast<const TMzParagraphStyle*>(source);
    if (!paragraph)
        return;
    FLeftIndent = paragraph->FLeftIndent;
    FHangingIndent = paragraph->FHangingIndent;
    FBeforeParagraphPts = paragraph->FBeforeParagraphPts;
    FLineSpacingPts = paragraph->FLineSpacingPts;
    FAfterParagraphPts = paragraph->FAfterParagraphPts;
    FLineSpacingType = paragraph->FLineSpacingType;
    FTextAlignment = paragraph->FTextAlignment;
    FBorderBottom = paragraph->FBorderBottom;
    FKeepWithNext = paragraph->FKeepWithNext;
    FKeepLinesTogether = paragraph->FKeepLinesTogether;
    FTabs.Assign(paragraph->FTabs);
}

void TMzParagraphStyle::SetAlignmentAndIndent(TMzTextAlignment alignment, double leftIndent,
                                              double hangingIndent) {
    FTextAlignment = alignment;
    FLeftIndent = std::max(0.0, leftIndent);
    FHangingIndent = std::max(0.0, hangingIndent);
}

// The exact line height in points is stored for every spacing type, but the output uses it only
// with lsExactly.
void TMzParagraphStyle::SetSpacing(int before, int after, TMzLineSpacingType spacingType, int spacingPts) {
    FBeforeParagraphPts = before;
    FAfterParagraphPts = after;
    FLineSpacingType = spacingType;
    FLineSpacingPts = spacingPts;
}

QString TMzCharacterStyle::HTMLStyleDefinition() const {
    return u"span."_s + Name() + u" {"_s + CssFontDeclarations() + u'}';
}

void TMzCharacterStyle::Assign(const TMzStyle* source) {
    TMzStyle::Assign(source);
    if (const auto* character = dynamic_cast<const TMzCharacterStyle*>(source))
        FSubscript = character->FSubscript;
}

TMzParagraphStyle* TMzParagraphStyles::Copy(const TMzParagraphStyle& source, const QString& name,
                                            const QString& displayName) {
    // Taken before the new style joins the list, so a list of three gives the copy number 23.
    const int index = Count() + 20;
    auto style = std::make_unique<TMzParagraphStyle>(name, displayName, index);
    style->Assign(&source);
    // Assign has just overwritten the identity given to the constructor with that of the source,
    // so it is set once more.
    style->SetName(name);
    style->SetDisplayName(displayName);
    style->SetStyleIndex(index);
    FList.push_back(std::move(style));
    return FList.back().get();
}

void TMzCharacterStyles::Assign(const TMzCharacterStyles& source) {
    // Assigning a list to itself must stop here, or Clear would destroy the styles about to be
    // copied.
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i) {
        const TMzCharacterStyle* from = source.Items(i);
        auto copy =
            std::make_unique<TMzCharacterStyle>(from->Name(), from->DisplayName(), from->StyleIndex());
        copy->Assign(from);
        FList.push_back(std::move(copy));
    }
}

// --- Rich text.

void TMzStyle::UpdateFontAndColorIndexes(const TMzUsedFonts& usedFonts, const TMzUsedColors& usedColors) {
    // Run this after both tables are filled: a font or colour they lack gives 0, and rows added
    // later are not picked up until the next call.
    FFontIndex = usedFonts.GetFontIndex(FFontName, fcAnsi);
    FColorIndex = usedColors.GetColorIndex(FColor);
}

// Lengths are written in twips, twentieths of a point, hence the factor 20 for point values: 6 pt
// before the paragraph becomes \sb120. Single spacing adds no line-spacing code.
QString TMzParagraphStyle::RTFParagraphProperties() const {
    using MzRtf::Twips;
    QString p;
    switch (FTextAlignment) {
    case TMzTextAlignment::txJustified:
        p = u"\\qj"_s;
        break;
    case TMzTextAlignment::txCenter:
        p = u"\\qc"_s;
        break;
    default:
        p = u"\\ql"_s;
        break;
    }
    p += u"\\fi-"_s + QString::number(Twips(FHangingIndent)) + u"\\li"_s +
         QString::number(Twips(FLeftIndent)) + u"\\ri0"_s;
    p += u"\\sb"_s + QString::number(FBeforeParagraphPts * 20) + u"\\sa"_s +
         QString::number(FAfterParagraphPts * 20);
    // In the exact case the minus sign matters: rich text reads a negative \sl as a fixed line
    // height and a positive one as a minimum. 12 pt gives \sl-240.
    if (FLineSpacingType == TMzLineSpacingType::lsDouble)
        p += u"\\sl1000\\slmult2"_s;
    else if (FLineSpacingType == TMzLineSpacingType::lsExactly)
        p += u"\\sl-"_s + QString::number(FLineSpacingPts * 20) + u"\\slmult0"_s;
    // In rich text the alignment and leader words apply to the \tx that follows them, so the
    // position has to come last for each tab.
    for (int i = 0; i < FTabs.Count(); ++i) {
        const TMzStyleTab* tab = FTabs.Items(i);
        if (tab->Align == TMzTabAlign::taRight)
            p += u"\\tqr"_s;
        if (tab->Leader == TMzTabLeaderStyle::tlsDots)
            p += u"\\tldot"_s;
        p += u"\\tx"_s + QString::number(Twips(tab->Position));
    }
    if (FBorderBottom)
        p += u"\\brdrb\\brdrs\\brdrw10"_s;
    if (FKeepLinesTogether)
        p += u"\\keep"_s;
    if (FKeepWithNext)
        p += u"\\keepn"_s;
    return p;
}

QString TMzParagraphStyle::RTFStyleDefinition() const {
    // The number after \s is the one GetRTFStartStyle writes, which ties a paragraph to this
    // entry.
    return u"{\\s"_s + QString::number(StyleIndex()) + u' ' + RTFParagraphProperties() +
           u" \\widctlpar \\sbasedon0 "_s + MzRtf::EscapeName(DisplayName()) + u";}"_s;
}

QString TMzParagraphStyle::GetRTFStartStyle() const {
    // \pard and \plain first clear what the previous paragraph left behind. The properties are
    // repeated after the style number because a number alone does not format the text. The final
    // space ends the last control word, so that following text is not read as part of it.
    return u"\\pard\\plain \\s"_s + QString::number(StyleIndex()) + u' ' + RTFParagraphProperties() + u' ';
}

// Writes the formatting twice: associated properties for the opposite direction first, then the
// main ones for the direction of the run, which must come last to take effect. A plain 12 pt
// left-to-right style with font row 1, colour row 2, no language and prefix \cs40 gives "\rtlch
// \ab0\af1\afs24 \ltrch \cs40\b0\f1\fs24\cf2\noproof".
QString TMzCharacterStyle::RTFCharacterProperties(const QString& prefix, bool rightToLeft) const {
    const int styles = FontStyles();
    const int effects = FontEffects();
    QString main;
    if (styles & sfItalic)
        main += u"\\i"_s;
    main += (styles & sfBold) ? u"\\b"_s : u"\\b0"_s;
    if (styles & sfUnderline)
        main += u"\\ul"_s;
    if (effects & seSmallCaps)
        main += u"\\scaps"_s;
    if (effects & seAllCaps)
        main += u"\\caps"_s;
    if (FSubscript)
        main += u"\\sub"_s;
    QString associated;
    if (styles & sfItalic)
        associated += u"\\ai"_s;
    associated += (styles & sfBold) ? u"\\ab"_s : u"\\ab0"_s;
    if (styles & sfUnderline)
        associated += u"\\aul"_s;
    const QString first = rightToLeft ? u"\\ltrch"_s : u"\\rtlch"_s;
    const QString second = rightToLeft ? u"\\rtlch"_s : u"\\ltrch"_s;
    const QString font = QString::number(FontIndex());
    // Rich text counts font sizes in half points.
    const QString size = QString::number(2 * FontSize());
    QString c = first + u' ' + associated + u"\\af"_s + font + u"\\afs"_s + size + u' ' + second + u' ' +
                prefix + main + u"\\f"_s + font + u"\\fs"_s + size + u"\\cf"_s +
                QString::number(ColorIndex());
    // Text without a language is excluded from proofing, so a word processor does not mark it as
    // misspelt.
    if (RTFLanguageCode() <= 0)
        return c + u"\\noproof"_s;
    const QString lang = QString::number(RTFLanguageCode());
    return c + u"\\lang"_s + lang + u"\\langfe"_s + lang;
}

QString TMzCharacterStyle::RTFStyleDefinition() const {
    // The prefix is empty because the \cs number already stands at the head of the entry. The
    // definition uses left-to-right order; the direction of a run is chosen in GetRTFStartStyle.
    return u"{\\*\\cs"_s + QString::number(StyleIndex()) + u" \\additive "_s +
           RTFCharacterProperties({}, false) + u" \\sbasedon10 "_s + MzRtf::EscapeName(DisplayName()) +
           u";}"_s;
}

QString TMzCharacterStyle::GetRTFStartStyle(bool rightToLeft) const {
    // The opening brace limits the formatting to this run. The closing space separates the codes
    // from the text.
    return u'{' + RTFCharacterProperties(u"\\cs"_s + QString::number(StyleIndex()), rightToLeft) + u' ';
}
