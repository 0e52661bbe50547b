#pragma once

#include <QString>
#include <Qt>

/// Style bits of `TMzFontStyleInfo::Style`.
enum TMzFontStyleBit : int { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
/// Effect bits of `TMzFontStyleInfo::Effects`.
enum TMzFontEffectBit : int { feAllCaps = 1, feSmallCaps = 2 };

/// Windows RGB colour values (red in the low byte) of the colour names the defaults use.
namespace TMzColors {
constexpr quint32 clBlack = 0x000000;
constexpr quint32 clMaroon = 0x000080;
constexpr quint32 clGreen = 0x008000;
constexpr quint32 clNavy = 0x800000;
constexpr quint32 clPurple = 0x800080;
constexpr quint32 clTeal = 0x808000;
constexpr quint32 clBlue = 0xFF0000;
} // namespace TMzColors

/// One font style: name, size, colour, style and effect bits, line height, character set and direction.
class TMzFontStyleInfo {
public:
    /// Copies name, size, colour, style, effects and line height. Character set and direction belong to
    /// the writing system that shows the text, so they stay.
    void Assign(const TMzFontStyleInfo& source);
    /// Whether everything `Assign` copies is the same (font names compare exactly).
    bool Equals(const TMzFontStyleInfo& other) const;
    void SetAttributes(const QString& fontName, int size, int style, quint32 color);
    /// Name and size, then the set style and effect bits in words: "Arial, 10 pt, Bold, Small caps".
    QString GetDescription() const;

    bool IsBold() const { return (FStyle & fsBold) != 0; }
    bool IsItalic() const { return (FStyle & fsItalic) != 0; }
    bool IsUnderline() const { return (FStyle & fsUnderline) != 0; }

    QString FontName() const { return FFontName; }
    void SetFontName(const QString& value) { FFontName = value; }
    int Size() const { return FSize; }
    void SetSize(int value) { FSize = value; }
    /// Windows RGB value: red in the low byte.
    quint32 Color() const { return FColor; }
    void SetColor(quint32 value) { FColor = value; }
    int Style() const { return FStyle; }
    void SetStyle(int value) { FStyle = value; }
    int Effects() const { return FEffects; }
    void SetEffects(int value) { FEffects = value; }
    /// -1 for none.
    int LineHeight() const { return FLineHeight; }
    void SetLineHeight(int value) { FLineHeight = value; }
    /// Windows character-set number; 1 is the default character set.
    int Charset() const { return FCharset; }
    void SetCharset(int value) { FCharset = value & 0xFF; }
    Qt::LayoutDirection BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(Qt::LayoutDirection value) { FBiDiMode = value; }

private:
    QString FFontName;
    int FSize = 0;
    quint32 FColor = TMzColors::clBlack;
    int FStyle = 0;
    int FEffects = 0;
    int FLineHeight = -1;
    int FCharset = 1;
    Qt::LayoutDirection FBiDiMode = Qt::LeftToRight;
};
