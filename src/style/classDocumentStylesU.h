#pragma once

#include "base/dictConfigValuesU.h"

#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

class TMzUsedColors;
class TMzUsedFonts;

enum class TMzLineSpacingType : quint8 { lsSingle, lsDouble, lsExactly };

enum class TMzTextAlignment : quint8 { txLeft, txJustified, txCenter };

enum class TMzTabLeaderStyle : quint8 { tlsNone, tlsDots };

/// Tab alignments; only a right tab means anything to the documents, every other value is a left tab.
enum class TMzTabAlign : quint8 { taLeft, taRight, taCenter };

/// Font effect bits of a style, the same as those of a format's font style: 1 all capitals, 2 small
/// capitals.
enum TMzStyleEffect : int { seAllCaps = 1, seSmallCaps = 2 };

/// Font style bits of a style, the same as those of a format's font style; strike-out is never written.
enum TMzStyleFontBit : int { sfBold = 1, sfItalic = 2, sfUnderline = 4, sfStrikeOut = 8 };

/// A named style of the exported documents and of the style sheets of multi-entry pages. The documents
/// number their styles; the pages use the name as a class.
class TMzStyle {
public:
    TMzStyle(const QString& name, const QString& displayName, int index)
        : FName(name), FDisplayName(displayName), FIndex(index) {}
    virtual ~TMzStyle() = default;
    TMzStyle(const TMzStyle&) = delete;
    TMzStyle& operator=(const TMzStyle&) = delete;

    /// The CSS rule of the style.
    virtual QString HTMLStyleDefinition() const = 0;
    /// The style's entry in a rich-text style sheet.
    virtual QString RTFStyleDefinition() const = 0;
    /// Copies everything but the kind-specific fields; nothing happens for a null source.
    virtual void Assign(const TMzStyle* source);

    void SetFont(const QString& fontName, int fontSize, int styles, TMzColor color);
    /// Points the style at its font's row (ANSI character set) and its colour's row.
    void UpdateFontAndColorIndexes(const TMzUsedFonts& usedFonts, const TMzUsedColors& usedColors);
    /// The font declarations of the style's CSS rule; empty when the style carries no font.
    QString CssFontDeclarations() const;

    const QString& Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    const QString& DisplayName() const { return FDisplayName; }
    void SetDisplayName(const QString& value) { FDisplayName = value; }
    int StyleIndex() const { return FIndex; }
    void SetStyleIndex(int value) { FIndex = value; }
    int FontSize() const { return FFontSize; }
    void SetFontSize(int value) { FFontSize = value; }
    /// Empty: the style carries no font information.
    const QString& FontName() const { return FFontName; }
    void SetFontName(const QString& value) { FFontName = value; }
    TMzColor Color() const { return FColor; }
    void SetColor(TMzColor value) { FColor = value; }
    int FontStyles() const { return FFontStyles; }
    void SetFontStyles(int value) { FFontStyles = value; }
    int ColorIndex() const { return FColorIndex; }
    void SetColorIndex(int value) { FColorIndex = value; }
    int FontIndex() const { return FFontIndex; }
    void SetFontIndex(int value) { FFontIndex = value; }
    /// Windows language identifier; 0 or less: none.
    int RTFLanguageCode() const { return FRTFLangCode; }
    void SetRTFLanguageCode(int value) { FRTFLangCode = value; }
    const QString& ISOLanguageCode() const { return FISOLanguageCode; }
    void SetISOLanguageCode(const QString& value) { FISOLanguageCode = value; }
    int FontEffects() const { return FFontEffects; }
    void SetFontEffects(int value) { FFontEffects = value; }

private:
    QString FName;
    QString FDisplayName;
    int FIndex = 0;
    int FFontSize = 0;
    QString FFontName;
    TMzColor FColor = 0;
    int FFontStyles = 0;
    int FColorIndex = 0;
    int FFontIndex = 0;
    int FRTFLangCode = 0;
    QString FISOLanguageCode;
    int FFontEffects = 0;
};

/// A tab stop of a paragraph style.
struct TMzStyleTab {
    TMzTabAlign Align = TMzTabAlign::taLeft;
    /// Centimetres from the left margin.
    double Position = 0;
    TMzTabLeaderStyle Leader = TMzTabLeaderStyle::tlsNone;
};

/// The tab stops of a paragraph style in the order added; owned.
class TMzStyleTabs {
public:
    TMzStyleTab* Add(TMzTabAlign align, TMzTabLeaderStyle leader, double position);
    void Assign(const TMzStyleTabs& source);
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    const TMzStyleTab* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TMzStyleTab>> FList;
};

class TMzParagraphStyle : public TMzStyle {
public:
    using TMzStyle::TMzStyle;

    /// "p." + name + " {" ... "}": font, alignment, margins, indents ("C"-locale, two decimals), line
    /// height and keep-with-next.
    QString HTMLStyleDefinition() const override;
    /// "{\s" + index + " " + paragraph properties + " \widctlpar \sbasedon0 " + display name + ";}".
    QString RTFStyleDefinition() const override;
    void Assign(const TMzStyle* source) override;

    /// The codes that open a paragraph in this style. Paragraph styles carry no character formatting in
    /// rich text: the runs inside use character styles.
    QString GetRTFStartStyle() const;
    /// Alignment, indents, spacing, tabs, border and keeps as rich-text control words.
    QString RTFParagraphProperties() const;

    /// Indents below 0 are taken as 0: a negative indent would push text into the margin.
    void SetAlignmentAndIndent(TMzTextAlignment alignment, double leftIndent, double hangingIndent);
    void SetSpacing(int before, int after, TMzLineSpacingType spacingType, int spacingPts);

    double LeftIndent() const { return FLeftIndent; }
    /// How far the first line starts left of the left indent, in centimetres.
    double HangingIndent() const { return FHangingIndent; }
    int BeforeParagraphPts() const { return FBeforeParagraphPts; }
    int LineSpacingPts() const { return FLineSpacingPts; }
    int AfterParagraphPts() const { return FAfterParagraphPts; }
    TMzLineSpacingType LineSpacingType() const { return FLineSpacingType; }
    TMzTextAlignment TextAlignment() const { return FTextAlignment; }
    bool BorderBottom() const { return FBorderBottom; }
    void SetBorderBottom(bool value) { FBorderBottom = value; }
    bool KeepWithNext() const { return FKeepWithNext; }
    void SetKeepWithNext(bool value) { FKeepWithNext = value; }
    bool KeepLinesTogether() const { return FKeepLinesTogether; }
    void SetKeepLinesTogether(bool value) { FKeepLinesTogether = value; }
    TMzStyleTabs& Tabs() { return FTabs; }
    const TMzStyleTabs& Tabs() const { return FTabs; }

private:
    double FLeftIndent = 0;
    double FHangingIndent = 0;
    int FBeforeParagraphPts = 0;
    int FLineSpacingPts = 0;
    int FAfterParagraphPts = 0;
    TMzLineSpacingType FLineSpacingType = TMzLineSpacingType::lsSingle;
    TMzTextAlignment FTextAlignment = TMzTextAlignment::txLeft;
    bool FBorderBottom = false;
    bool FKeepWithNext = false;
    bool FKeepLinesTogether = false;
    TMzStyleTabs FTabs;
};

class TMzCharacterStyle : public TMzStyle {
public:
    using TMzStyle::TMzStyle;

    /// "span." + name + " {" + font declarations + "}".
    QString HTMLStyleDefinition() const override;
    /// "{\*\cs" + index + " \additive " + character properties + " \sbasedon10 " + display name + ";}".
    QString RTFStyleDefinition() const override;
    void Assign(const TMzStyle* source) override;

    /// The codes that open a run in this style; the caller closes the group with "}".
    QString GetRTFStartStyle(bool rightToLeft) const;
    /// The character properties after `prefix`, for the text direction.
    QString RTFCharacterProperties(const QString& prefix, bool rightToLeft) const;

    bool Subscript() const { return FSubscript; }
    void SetSubscript(bool value) { FSubscript = value; }

private:
    bool FSubscript = false;
};

/// An owning list of styles in the order added, numbered from `FirstIndex` on.
template <class TStyle, int FirstIndex> class TMzStyleList {
public:
    /// A new style numbered count + FirstIndex; all else zero, empty or false.
    TStyle* Add(const QString& name, const QString& displayName) {
        FList.push_back(std::make_unique<TStyle>(name, displayName, Count() + FirstIndex));
        return FList.back().get();
    }
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TStyle* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    /// The last style whose name equals `name` ignoring ASCII case; null when none does.
    void UpdateFontAndColorIndexes(const TMzUsedFonts& usedFonts, const TMzUsedColors& usedColors) {
        for (const auto& style : FList)
            style->UpdateFontAndColorIndexes(usedFonts, usedColors);
    }
    TStyle* GetStyleFromName(const QString& name) const {
        for (auto it = FList.rbegin(); it != FList.rend(); ++it)
            if (CompareAsciiNames((*it)->Name(), name))
                return it->get();
        return nullptr;
    }

protected:
    static bool CompareAsciiNames(const QString& a, const QString& b);
    std::vector<std::unique_ptr<TStyle>> FList;
};

class TMzParagraphStyles : public TMzStyleList<TMzParagraphStyle, 20> {
public:
    /// A copy of `source` (all fields and tabs) under a new name, numbered as `Add` numbers.
    TMzParagraphStyle* Copy(const TMzParagraphStyle& source, const QString& name, const QString& displayName);
};

class TMzCharacterStyles : public TMzStyleList<TMzCharacterStyle, 40> {
public:
    /// Clears the list and appends a copy of every style of `source`; the copies keep their numbers.
    void Assign(const TMzCharacterStyles& source);
};

/// Whether two style names are equal when ASCII letters are compared without case.
bool StyleNamesEqual(const QString& a, const QString& b);

template <class TStyle, int FirstIndex>
bool TMzStyleList<TStyle, FirstIndex>::CompareAsciiNames(const QString& a, const QString& b) {
    return StyleNamesEqual(a, b);
}
