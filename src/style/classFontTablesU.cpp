/*
 * Builds the font and colour tables of a rich-text document and answers which row a style should
 * refer to. Both tables are filled from the style lists, skip what they already hold and number
 * rows in the order added. Styles then look up their rows, and the tables are written as lines of
 * the document header. Rows must not be cleared or rebuilt between the lookup and the writing, or
 * the stored numbers would point to other entries.
 */
#include "style/classFontTablesU.h"

#include "style/classDocumentStylesU.h"
#include "style/classRtfTextU.h"

using namespace Qt::StringLiterals;

namespace {
// A value outside the list gives no family word at all, and the font entry simply goes on with its
// character set.
QString FamilyCode(int family) {
    switch (family) {
    case ffDontCare:
        return u"\\fnil"_s;
    case ffRoman:
        return u"\\froman"_s;
    case ffSwiss:
        return u"\\fswiss"_s;
    case ffModern:
        return u"\\fmodern"_s;
    case ffScript:
        return u"\\fscript"_s;
    case ffDecorative:
        return u"\\fdecor"_s;
    default:
        return {};
    }
}

// Rich text numbers pitches differently from TMzFontPitch: variable is 1 here but \fprq2 there,
// and fixed is 2 here but \fprq1 there. The value therefore cannot be written directly.
QString PitchCode(int pitch) {
    switch (pitch) {
    case fpVariable:
        return u"\\fprq2"_s;
    case fpFixed:
        return u"\\fprq1"_s;
    default:
        return u"\\fprq0"_s;
    }
}
} // namespace

TMzUsedFonts::TMzUsedFonts(const TMzFontEnumerator* enumerator) : FEnumerator(enumerator) {
}

void TMzUsedFonts::SetEnumerator(const TMzFontEnumerator* enumerator) {
    FEnumerator = enumerator;
}

// An exact match of family and character set wins wherever it stands. The first row of the family
// is only remembered as a fallback while the search goes on.
const TMzUsedFont* TMzUsedFonts::Find(const QString& fontName, int charset) const {
    const TMzUsedFont* first = nullptr;
    for (const auto& row : FList) {
        if (!StyleNamesEqual(row->FontName, fontName))
            continue;
        if (row->Charset == charset)
            return row.get();
        if (!first)
            first = row.get();
    }
    return first;
}

void TMzUsedFonts::AddFamily(const QString& fontName) {
    if (fontName.isEmpty())
        return;
    TMzFontFamilyFonts faces = FEnumerator ? FEnumerator->EnumerateFamily(fontName) : TMzFontFamilyFonts();
    if (faces.empty())
        faces.push_back(TMzFontFamilyFont{fontName, ffDontCare, fcAnsi, fpDefault, {}, 400});
    for (const TMzFontFamilyFont& face : faces) {
        // Tested against the growing table, so two faces with the same character set in one
        // enumeration also yield a single row.
        const bool known = std::any_of(FList.begin(), FList.end(), [&](const auto& row) {
            return row->Charset == face.Charset && StyleNamesEqual(row->FontName, fontName);
        });
        if (known)
            continue;
        // The row keeps the requested spelling, not that of the face, because lookups use the name
        // from the style. Count is read before the row is added, so the first row gets 0.
        FList.push_back(std::make_unique<TMzUsedFont>(
            TMzUsedFont{fontName, Count(), face.Family, face.Charset, face.Script, face.Pitch, face.Weight}));
    }
}

void TMzUsedFonts::BuildFromStyles(const TMzParagraphStyles& paragraphStyles,
                                   const TMzCharacterStyles& characterStyles) {
    // In an empty table this makes Times New Roman row 0, the row GetFontIndex falls back to for
    // an unknown family.
    for (const QString& family : {u"Times New Roman"_s, u"Arial"_s, u"Symbol"_s})
        AddFamily(family);
    for (int i = 0; i < characterStyles.Count(); ++i)
        AddFamily(characterStyles.Items(i)->FontName());
    for (int i = 0; i < paragraphStyles.Count(); ++i)
        AddFamily(paragraphStyles.Items(i)->FontName());
}

int TMzUsedFonts::GetFontIndex(const QString& fontName, int charset) const {
    const TMzUsedFont* row = Find(fontName, charset);
    return row ? row->FontIndex : 0;
}

void TMzUsedFonts::AddRTFFontTable(QStringList& lines) const {
    lines << u"{\\fonttbl"_s;
    for (const auto& row : FList) {
        if (row->FontName.isEmpty())
            continue;
        QString family = FamilyCode(row->Family);
        if (row->Charset == fcHebrew || row->Charset == fcArabic)
            family = u"\\fbidi "_s + family;
        // A variable-pitch swiss Arial in row 3 with the Hebrew set gives "{\f3\fbidi
        // \fswiss\fcharset177\fprq2 Arial;}".
        lines << u"{\\f"_s + QString::number(row->FontIndex) + family + u"\\fcharset"_s +
                     QString::number(row->Charset) + PitchCode(row->Pitch) + u' ' +
                     MzRtf::EscapeName(row->FontName) + u";}"_s;
    }
    lines << u"}"_s;
}

// Compares the stored values, not resolved ones, so a system colour and an equal plain colour take
// separate rows. The returned reference stays valid as the table grows, until Clear.
const TMzUsedColor& TMzUsedColors::Add(TMzColor color) {
    for (const auto& row : FList)
        if (row->Color == color)
            return *row;
    FList.push_back(std::make_unique<TMzUsedColor>(TMzUsedColor{color, Count() + 1}));
    return *FList.back();
}

void TMzUsedColors::BuildFromStyles(const TMzParagraphStyles& paragraphStyles,
                                    const TMzCharacterStyles& characterStyles) {
    for (int i = 0; i < characterStyles.Count(); ++i)
        Add(characterStyles.Items(i)->Color());
    for (int i = 0; i < paragraphStyles.Count(); ++i)
        Add(paragraphStyles.Items(i)->Color());
}

int TMzUsedColors::GetColorIndex(TMzColor color) const {
    for (const auto& row : FList)
        if (row->Color == color)
            return row->Index;
    return 0;
}

void TMzUsedColors::AddRTFColorTable(QStringList& lines) const {
    // The lone semicolon is the empty entry 0, the automatic colour. Entries carry no number and
    // count by position, so the rows must be written in list order, without gaps, to match their
    // Index.
    lines << u"{\\colortbl;"_s;
    for (const auto& row : FList) {
        const TMzColor rgb = MzColorToRgb(row->Color);
        lines << u"\\red"_s + QString::number(MzRed(rgb)) + u"\\green"_s + QString::number(MzGreen(rgb)) +
                     u"\\blue"_s + QString::number(MzBlue(rgb)) + u';';
    }
    lines << u"}"_s;
}
