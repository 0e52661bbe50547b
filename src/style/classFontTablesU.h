#pragma once

#include "base/dictConfigValuesU.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TMzParagraphStyles;
class TMzCharacterStyles;

/// Windows font family values of a font-table row.
enum TMzFontFamilyKind : int {
    ffDontCare = 0,
    ffRoman = 16,
    ffSwiss = 32,
    ffModern = 48,
    ffScript = 64,
    ffDecorative = 80
};

/// Pitch of a font-table row: 0 default, 1 variable, 2 fixed.
enum TMzFontPitch : int { fpDefault = 0, fpVariable = 1, fpFixed = 2 };

/// Character sets the documents name (Windows numbers).
enum TMzFontCharset : int {
    fcAnsi = 0,
    fcSymbol = 2,
    fcHebrew = 177,
    fcArabic = 178,
};

/// One face of a family as the font system reports it, in one character set.
struct TMzFontFamilyFont {
    QString FontName;
    int Family = ffDontCare;
    int Charset = fcAnsi;
    int Pitch = fpDefault;
    QString Script;
    int Weight = 400;
};

using TMzFontFamilyFonts = std::vector<TMzFontFamilyFont>;

/// The installed faces of a font family, one per character set the family covers. The program gives the
/// font system's; tests give fixed ones. A family that is not installed yields nothing.
class TMzFontEnumerator {
public:
    virtual ~TMzFontEnumerator() = default;
    virtual TMzFontFamilyFonts EnumerateFamily(const QString& family) const = 0;
};

/// An enumerator that knows no fonts: every family is treated as not installed.
class TMzNoFontEnumerator : public TMzFontEnumerator {
public:
    TMzFontFamilyFonts EnumerateFamily(const QString&) const override { return {}; }
};

/// One row of a document's font table.
struct TMzUsedFont {
    /// The family as the styles spell it.
    QString FontName;
    int FontIndex = 0;
    int Family = ffDontCare;
    int Charset = fcAnsi;
    QString Script;
    int Pitch = fpDefault;
    int Weight = 400;
};

/// The font table of a document: one row per family and character set, in the order the families were
/// added. The rows are numbered from 0 in that order.
class TMzUsedFonts {
public:
    /// Enumerates through `enumerator`, which is borrowed and must outlive the table; none knows no fonts.
    explicit TMzUsedFonts(const TMzFontEnumerator* enumerator = nullptr);

    void SetEnumerator(const TMzFontEnumerator* enumerator);
    /// A row for each character set of the family not yet in the table (names compare ignoring ASCII
    /// case). A family that is not installed still gets one row in the ANSI set: the document is opened
    /// on other computers, which may have it.
    void AddFamily(const QString& fontName);
    /// Times New Roman, Arial and Symbol first, then the font of every character style, then of every
    /// paragraph style.
    void BuildFromStyles(const TMzParagraphStyles& paragraphStyles,
                         const TMzCharacterStyles& characterStyles);
    /// The row of that family in that character set, else the family's first row, else 0.
    int GetFontIndex(const QString& fontName, int charset) const;
    /// The row itself; null when the family has none.
    const TMzUsedFont* Find(const QString& fontName, int charset) const;
    /// "{\fonttbl", one line per named row, "}".
    void AddRTFFontTable(QStringList& lines) const;

    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    const TMzUsedFont& Items(int i) const { return *FList[static_cast<size_t>(i)]; }

private:
    const TMzFontEnumerator* FEnumerator;
    std::vector<std::unique_ptr<TMzUsedFont>> FList;
};

struct TMzUsedColor {
    TMzColor Color = 0;
    int Index = 0;
};

/// The colour table of a document; row 0 is the automatic colour, so real colours count from 1.
class TMzUsedColors {
public:
    /// The row of exactly that colour, appended when there is none.
    const TMzUsedColor& Add(TMzColor color);
    /// Every character style's colour, then every paragraph style's.
    void BuildFromStyles(const TMzParagraphStyles& paragraphStyles,
                         const TMzCharacterStyles& characterStyles);
    /// The colour's row; 0 (automatic) when it is not in the table.
    int GetColorIndex(TMzColor color) const;
    /// "{\colortbl;", one "\redR\greenG\blueB;" line per row (system colours resolved), "}".
    void AddRTFColorTable(QStringList& lines) const;

    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    const TMzUsedColor& Items(int i) const { return *FList[static_cast<size_t>(i)]; }

private:
    std::vector<std::unique_ptr<TMzUsedColor>> FList;
};
